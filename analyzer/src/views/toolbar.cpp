#include "views/toolbar.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

#include "app/disk_line.hpp"
#include "app/navigation.hpp"
#include "ui/color.hpp"
#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/tooltip.hpp"
#include "ui/widgets.hpp"

namespace bc {

namespace {

// Points: drawn at ui::px of them.
constexpr float ROW_GAP = 6.0f;
constexpr float CONTROL_HEIGHT = 30.0f;
constexpr float RESCAN_MIN_WIDTH = 170.0f;
constexpr float DRIVE_WIDTH = 74.0f;
constexpr float HELP_WIDTH = 116.0f;
// Each side of a view button's label: less than other buttons', so five leave the
// drive chooser room at the window's least width.
constexpr float VIEW_BUTTON_PADDING = 8.0f;

ImVec2 control_size(float width) { return ImVec2(ui::px(width), ui::px(CONTROL_HEIGHT)); }

constexpr Rgba WHITE = rgb(255, 255, 255);
constexpr Rgba DARK_GREY = rgb(40, 40, 40);
constexpr Rgba LIGHT_GREY = rgb(200, 200, 200);

struct ViewButton {
  const char* label;
  ViewMode mode;
};
constexpr std::array<ViewButton, 5> VIEW_BUTTONS = {{
    {"Плитки", ViewMode::Tiles},
    {"Круги", ViewMode::Circles},
    {"Список", ViewMode::List},
    {"Файлы", ViewMode::Files},
    {"Типы", ViewMode::Types},
}};

std::optional<Command> rescan_button(const ToolbarInputs& inputs) {
  ImGui::BeginDisabled(inputs.scanning);
  const bool clicked =
      ui::colored_button("Пересканировать", control_size(RESCAN_MIN_WIDTH), {ACCENT, WHITE, ACCENT, false});
  ImGui::EndDisabled();
  if (clicked) return RescanDrive{};
  return std::nullopt;
}

// As wide as the label and its padding: five buttons of one width would take the room of the longest label.
float view_button_width(const ViewButton& button) {
  return ui::text_width(ImGui::GetFont(), button.label) + 2.0f * ui::px(VIEW_BUTTON_PADDING);
}

// The controls right of the chooser: the view buttons and help, each after a gap.
float width_right_of_chooser() {
  float width = ui::px(ROW_GAP) + ui::px(HELP_WIDTH);
  for (const ViewButton& button : VIEW_BUTTONS) width += ui::px(ROW_GAP) + view_button_width(button);
  return width;
}

// At least DRIVE_WIDTH, and wide enough that no label is cut (mount paths such as
// /media/user/Backup): the text, its padding and the arrow's square. In a narrow
// window it gives up width down to the room the controls to its right leave, so
// they all stay whole, but always keeps the arrow and a "…".
float drive_chooser_width(const ToolbarInputs& inputs, const std::string& label, float room) {
  const ImFont* face = ImGui::GetFont();
  const float frame = 2.0f * ImGui::GetStyle().FramePadding.x + ui::px(CONTROL_HEIGHT);
  float widest = ui::text_width(face, label);
  for (const std::string& entry : inputs.drives) widest = std::max(widest, ui::text_width(face, entry));
  const float whole = std::max(ui::px(DRIVE_WIDTH), widest + frame);
  const float least = frame + ui::text_width(face, ui::ELLIPSIS);
  return std::max(least, std::min(whole, room));
}

std::optional<Command> drive_chooser(const ToolbarInputs& inputs) {
  Path pick = inputs.drive;
  const std::string label = drive_label(inputs.drive);
  const float width = drive_chooser_width(inputs, label, ImGui::GetContentRegionAvail().x - width_right_of_chooser());
  const ui::FittedText shown =
      ui::fit_text(label, width - 2.0f * ImGui::GetStyle().FramePadding.x - ui::px(CONTROL_HEIGHT), ImGui::GetFont());
  const ImGuiID id = ImGui::GetID("##drive");
  ImGui::SetNextItemWidth(width);
  // The chooser is as tall as the other controls of the row.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(ImGui::GetStyle().FramePadding.x, (ui::px(CONTROL_HEIGHT) - ImGui::GetFontSize()) / 2.0f));
  const bool open = ImGui::BeginCombo("##drive", shown.text.c_str());
  ImGui::PopStyleVar();
  ui::hover_outline(ImGui::GetStyle().FrameRounding);
  if (!open && shown.cut && ui::rested_on(id)) ui::text_tooltip(label);
  if (open) {
    // The toolkit moves no keyboard focus here, so nothing else would close the list.
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) ImGui::CloseCurrentPopup();
    for (std::size_t i = 0; i < inputs.drives.size(); ++i) {
      const std::string& entry = inputs.drives[i];
      const Path entry_path = path_from_utf8(entry);
      const bool selected = path_equal(entry_path, pick);
      ImGui::PushID(static_cast<int>(i));
      if (selected) {
        ImGui::PushStyleColor(ImGuiCol_Text, ui::to_imgui(WHITE));
        ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ui::to_imgui(ui::SELECTED_HOVERED_FILL));
        ImGui::PushStyleColor(ImGuiCol_HeaderActive, ui::to_imgui(ui::SELECTED_ACTIVE_FILL));
      }
      if (ImGui::Selectable(entry.c_str(), selected)) pick = entry_path;
      if (selected) ImGui::PopStyleColor(3);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  if (path_equal(pick, inputs.drive)) return std::nullopt;
  return ChooseDrive{pick};
}

// Each button after a clicked one is drawn with the view it chose.
std::optional<Command> view_buttons(ViewMode view) {
  std::optional<Command> command;
  for (const ViewButton& button : VIEW_BUTTONS) {
    ImGui::SameLine(0.0f, ui::px(ROW_GAP));
    const bool selected = view == button.mode;
    const ui::ButtonLook look =
        selected ? ui::ButtonLook{ACCENT, WHITE, ACCENT} : ui::ButtonLook{WHITE, DARK_GREY, LIGHT_GREY};
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(ui::px(VIEW_BUTTON_PADDING), ImGui::GetStyle().FramePadding.y));
    const bool clicked = ui::colored_button(button.label, control_size(0.0f), look);
    ImGui::PopStyleVar();
    if (clicked) {
      view = button.mode;
      command = ShowView{view};
    }
  }
  return command;
}

// What the controls drawn after a command show: the state as carrying it out leaves it.
void follow(ToolbarInputs& shown, const Command& command) {
  if (!takes_effect(command, shown.scanning)) return;
  if (const auto* choice = std::get_if<ChooseDrive>(&command)) shown.drive = choice->drive;
  if (std::holds_alternative<RescanDrive>(command) || std::holds_alternative<ChooseDrive>(command)) {
    shown.scanning = true;
  }
}

void disk_figures(const ToolbarInputs& inputs) {
  const DiskLine line = disk_line(inputs.drive, inputs.disk_total, inputs.disk_free, inputs.scan_used);
  // The figures show whole: a long drive name (a mount path) gives up the width
  // they and the three separators between the texts need.
  const ImFont* body = ImGui::GetFont();
  const float figures = ui::text_width(body, line.total) + ui::text_width(body, line.used) +
                        ui::text_width(body, line.free) + 6.0f * ImGui::GetStyle().ItemSpacing.x;
  ui::truncated_text(line.drive, ImGui::GetContentRegionAvail().x - figures, ui::TEXT_STRONG,
                     ui::font(ui::Face::Strong));
  ui::vertical_separator();
  ui::normal_text(line.total);
  ui::vertical_separator();
  ui::colored_text(line.used, USED_COLOR);
  ui::vertical_separator();
  ui::colored_text(line.free, FREE_COLOR);
}

}  // namespace

std::optional<Command> draw_toolbar(const ToolbarInputs& inputs) {
  ToolbarInputs shown = inputs;
  std::optional<Command> command;
  const auto take = [&](std::optional<Command> clicked) {
    if (!clicked) return;
    follow(shown, *clicked);
    command = std::move(clicked);
  };
  ui::add_space(ui::px(8.0f));

  // First row: 4 points in, then the controls 6 apart.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ui::px(4.0f));
  take(rescan_button(shown));
  ImGui::SameLine(0.0f, ui::px(ROW_GAP));
  take(drive_chooser(shown));
  take(view_buttons(shown.view));
  ImGui::SameLine(0.0f, ui::px(ROW_GAP));
  if (ui::button("Справка", control_size(HELP_WIDTH))) take(ShowAbout{});

  ui::add_space(ui::px(6.0f));
  disk_figures(shown);
  ui::add_space(ui::px(4.0f));
  return command;
}

}  // namespace bc
