#include "window/host.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/system.hpp"
#include "ui/color.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"
#include "views/about.hpp"
#include "views/central_panel.hpp"
#include "views/folder_panel.hpp"
#include "views/status_bar.hpp"
#include "views/toolbar.hpp"
#include "visual/geometry.hpp"

namespace bc::window {

// The panels are laid out with the toolkit layer's measures and colours.
using namespace ui;

namespace {

// Points: drawn at ui::px of them.
constexpr float MIN_BAR_HEIGHT = 20.0f;
const ImVec2 BAR_PADDING(8.0f, 2.0f);  // top, bottom and side panels
const ImVec2 CENTRAL_PADDING(8.0f, 8.0f);
constexpr float EDGE_GRAB = 4.0f;  // each side of the folder panel's edge

ImVec2 px(ImVec2 points) { return ImVec2(ui::px(points.x), ui::px(points.y)); }

constexpr ImGuiWindowFlags FIXED_FLAGS = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse |
                                         ImGuiWindowFlags_NoNav;
// Panels stay below everything else: ImGui puts such windows at the bottom of its stack.
constexpr ImGuiWindowFlags PANEL_FLAGS = FIXED_FLAGS | ImGuiWindowFlags_NoBringToFrontOnFocus;
// The folder panel's edge lies above both panels it separates.
constexpr ImGuiWindowFlags EDGE_FLAGS = FIXED_FLAGS | ImGuiWindowFlags_NoBackground;

ImVec2 display_size() { return ImGui::GetIO().DisplaySize; }

// Opens a borderless panel window at a fixed place; pair with ImGui::End.
void begin_panel(const char* id, ImVec2 pos, ImVec2 size, ImVec2 padding, ImGuiWindowFlags flags = PANEL_FLAGS) {
  ImGui::SetNextWindowPos(pos, ImGuiCond_Always);
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, padding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::Begin(id, nullptr, flags);
  ImGui::PopStyleVar(3);
}

// Height the content of the current panel asked for: up to the cursor, less the
// spacing the last item left behind, plus the bottom padding.
float measured_height(ImVec2 padding) {
  return std::max(ui::px(MIN_BAR_HEIGHT), ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y + padding.y);
}

// Panel edges run through the windows' padding, outside their usual clip rectangle.
void edge_line(ImVec2 from, ImVec2 to, Rgba color) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PushClipRectFullScreen();
  draw->AddLine(from, to, to_imgui(color));
  draw->PopClipRect();
}

void horizontal_line(float y) { edge_line(ImVec2(0.0f, y), ImVec2(display_size().x, y), SEPARATOR_COLOR); }

}  // namespace

float clamp_folder_width(float requested, float available, float scale) {
  const float clamped = std::clamp(requested, scaled(FOLDERS_MIN_WIDTH, scale), scaled(FOLDERS_MAX_WIDTH, scale));
  return std::min(clamped, std::max(available, 0.0f));
}

void ImGuiHost::begin_frame() {
  settled_ = true;
  reveal_current_ = false;
  if (scale() != scale_) {
    folder_width_ = std::round(folder_width_ / scale_ * scale());
    scale_ = scale();
    settled_ = false;
  }
}

std::optional<Command> ImGuiHost::toolbar(const ToolbarInputs& inputs) {
  const ImVec2 padding = px(BAR_PADDING);
  begin_panel("toolbar", ImVec2(0, 0), ImVec2(display_size().x, toolbar_height_), padding);
  std::optional<Command> command = draw_toolbar(inputs);
  const float height = measured_height(padding);
  horizontal_line(toolbar_height_ - 0.5f);
  ImGui::End();
  if (height != toolbar_height_) settled_ = false;
  toolbar_height_ = height;
  return command;
}

void ImGuiHost::status_bar(const StatusInputs& inputs) {
  const float top = display_size().y - status_height_;
  const ImVec2 padding = px(BAR_PADDING);
  begin_panel("status", ImVec2(0, top), ImVec2(display_size().x, status_height_), padding);
  draw_status_bar(inputs);
  const float height = measured_height(padding);
  horizontal_line(top + 0.5f);
  ImGui::End();
  if (height != status_height_) settled_ = false;
  status_height_ = height;
}

std::optional<Command> ImGuiHost::folder_panel(const Path& drive, const TreeNode* root, const Path& current) {
  folder_width_ = clamp_folder_width(folder_width_, display_size().x, scale());
  const float height = std::max(0.0f, display_size().y - toolbar_height_ - status_height_);
  begin_panel("folders", ImVec2(0, toolbar_height_), ImVec2(folder_width_, height), px(BAR_PADDING));
  std::optional<Command> command;
  draw_folder_panel(drive, root, current, command, reveal_current_);
  ImGui::End();
  return command;
}

std::optional<Command> ImGuiHost::central_panel(const CentralInputs& inputs) {
  const ImVec2 display = display_size();
  const float height = std::max(0.0f, display.y - toolbar_height_ - status_height_);
  begin_panel("central", ImVec2(folder_width_, toolbar_height_),
              ImVec2(std::max(0.0f, display.x - folder_width_), height), px(CENTRAL_PADDING));
  std::optional<Command> command = draw_central_panel(inputs);
  ImGui::End();

  // The folder panel's right edge, drawn and dragged above both panels.
  const float grab = ui::px(EDGE_GRAB);
  const ImVec2 grab_pos(folder_width_ - grab, toolbar_height_);
  begin_panel("folders_edge", grab_pos, ImVec2(2.0f * grab, height), ImVec2(0, 0), EDGE_FLAGS);
  ImGui::SetCursorPos(ImVec2(0, 0));
  ImGui::InvisibleButton("edge", ImVec2(2.0f * grab, std::max(1.0f, height)));
  const bool active = ImGui::IsItemActive();
  const bool hovered = ImGui::IsItemHovered();
  if (active || hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
  if (active) {
    const float wanted = clamp_folder_width(ImGui::GetIO().MousePos.x, display.x, scale());
    if (wanted != folder_width_) settled_ = false;
    folder_width_ = wanted;
  }
  const float x = grab_pos.x + grab - 0.5f;
  edge_line(ImVec2(x, toolbar_height_), ImVec2(x, toolbar_height_ + height),
            active || hovered ? ACCENT : SEPARATOR_COLOR);
  ImGui::End();
  return command;
}

std::optional<Command> ImGuiHost::about_window() { return draw_about_window(); }

void ImGuiHost::open_in_file_manager(const Path& path) { platform::open_in_explorer(path); }

std::optional<Command> ImGuiHost::key_command() {
  std::optional<Command> command = read_key_command(keys_);
  reveal_current_ = command && moves_current(*command);
  return command;
}

}  // namespace bc::window
