/*
 * Draws the folder panel into the current ImGui window: a header row, a separator, then the
 * scrolling tree, or a spinner with a text while root is null. Nothing is navigated here: a click
 * only fills the caller's action slot, which keeps its value in a frame without one. The header is
 * drawn before the tree, so an action the tree writes in the same frame replaces the header's.
 */
#include <imgui.h>

#include "app/navigation.hpp"
#include "ui/spinner.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/widgets.hpp"
#include "views/folder_tree.hpp"
#include "views/panels.hpp"
#include "visual/folder_panel.hpp"

namespace bc {

namespace {

constexpr float SPINNER_SIZE = 16.0f;

void header(const Path& drive, const Path& current, std::optional<TreeAction>& action) {
  const bool enabled = can_go_up(current, drive);
  ImGui::BeginDisabled(!enabled);
  // A small button: little padding around the arrow.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6.0f, 1.0f));
  const bool clicked = ImGui::Button("↑");
  ImGui::PopStyleVar();
  ui::hover_outline(ImGui::GetStyle().FrameRounding);
  if (enabled && ImGui::IsItemHovered()) ImGui::SetTooltip("На уровень вверх");
  ImGui::EndDisabled();
  if (clicked && enabled) {
    // parent_of may give nothing, and the slot then keeps what it held.
    if (const std::optional<Path> parent = parent_of(current)) action = TreeAction{TreeAction::Kind::Select, *parent};
  }
  ImGui::SameLine();
  ui::weak_text(drive_label(drive));
}

void placeholder() {
  ui::add_space(8.0f);
  const float text_height = ImGui::GetFontSize();
  const float row_top = ImGui::GetCursorPosY();
  ui::spinner(SPINNER_SIZE, ACCENT);
  ImGui::SameLine();
  // SameLine puts the cursor back at the line's top, so the offset comes after it and counts from
  // the saved row_top. A 12 px font sits (16 - 12) / 2 = 2 px down.
  ImGui::SetCursorPosY(row_top + (SPINNER_SIZE - text_height) / 2.0f);
  ui::weak_text("Сканирование…");
}

}  // namespace

void draw_folder_panel(const Path& drive, const TreeNode* root, const Path& current, std::optional<TreeAction>& action,
                       bool reveal_current) {
  ui::add_space(6.0f);
  header(drive, current, action);
  ImGui::Separator();
  if (root == nullptr) {
    placeholder();
    return;
  }
  // The tree gets its own copy of current: the action it produces may change App's.
  const Path shown = current;
  if (ImGui::BeginChild("tree", ImVec2(0.0f, 0.0f), false)) {
    draw_folder_tree(*root, tree_scale(*root), shown, action, reveal_current);
  }
  // ImGui wants EndChild even when BeginChild returned false, so it stays outside the if.
  ImGui::EndChild();
}

}  // namespace bc
