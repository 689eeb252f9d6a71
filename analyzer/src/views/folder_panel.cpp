#include "views/folder_panel.hpp"

#include <imgui.h>

#include "app/navigation.hpp"
#include "ui/scale.hpp"
#include "ui/spinner.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/widgets.hpp"
#include "views/folder_tree.hpp"
#include "visual/tree_scale.hpp"

namespace bc {

namespace {

// Points: drawn at ui::px of them.
constexpr float SPINNER_SIZE = 16.0f;
const ImVec2 HEADER_BUTTON_PADDING(6.0f, 1.0f);

// A small header button (little padding around its glyph); true when clicked while enabled.
bool header_button(const char* glyph, const char* tooltip, bool enabled) {
  ImGui::BeginDisabled(!enabled);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(ui::px(HEADER_BUTTON_PADDING.x), ui::px(HEADER_BUTTON_PADDING.y)));
  const bool clicked = ImGui::Button(glyph);
  ImGui::PopStyleVar();
  ui::hover_outline(ImGui::GetStyle().FrameRounding);
  if (enabled && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip);
  ImGui::EndDisabled();
  return clicked && enabled;
}

void header(const Path& drive, const Path& current, bool has_tree, std::optional<Command>& command) {
  if (header_button("↑", "На уровень вверх", can_go_up(current, drive))) {
    if (const std::optional<Path> parent = parent_of(current)) command = TreeAction{TreeAction::Kind::Select, *parent};
  }
  ImGui::SameLine();
  if (header_button("↻", "Обновить", has_tree)) command = TreeAction{TreeAction::Kind::Refresh, current};
  ImGui::SameLine();
  // A mount path can be longer than the panel is wide.
  ui::truncated_text(drive_label(drive), ImGui::GetContentRegionAvail().x, ui::TEXT_WEAK);
}

void placeholder() {
  ui::add_space(ui::px(8.0f));
  const float text_height = ImGui::GetFontSize();
  const float row_top = ImGui::GetCursorPosY();
  const float spinner_size = ui::px(SPINNER_SIZE);
  ui::spinner(spinner_size, ACCENT);
  ImGui::SameLine();
  ImGui::SetCursorPosY(row_top + (spinner_size - text_height) / 2.0f);
  ui::weak_text("Сканирование…");
}

}  // namespace

void draw_folder_panel(const Path& drive, const TreeNode* root, const Path& current, std::optional<Command>& command,
                       bool reveal_current) {
  ui::add_space(ui::px(6.0f));
  header(drive, current, root != nullptr, command);
  ImGui::Separator();
  if (root == nullptr) {
    placeholder();
    return;
  }
  // The tree gets its own copy of current: the action it produces may change App's.
  const Path shown = current;
  if (ImGui::BeginChild("tree", ImVec2(0.0f, 0.0f), false)) {
    draw_folder_tree(*root, tree_scale(*root), shown, command, reveal_current);
  }
  ImGui::EndChild();
}

}  // namespace bc
