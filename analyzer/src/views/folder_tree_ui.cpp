// A first, plain folder tree: one row per entry with its expander, name and size.
#include <imgui.h>

#include <string>

#include "ui/spinner.hpp"
#include "ui/text_style.hpp"
#include "views/folder_tree.hpp"
#include "views/format.hpp"

namespace bc {

namespace {

constexpr float INDENT = 16.0f;

// Draws the children of node, not node itself, and recurses into expanded folders that are loaded,
// so rows come out depth first. An expanded folder still loading gets a spinner row instead.
void draw_rows(const TreeNode& node, int depth, const Path& current, std::optional<TreeAction>& action) {
  for (const TreeNode& child : node.children) {
    // The id is popped before the recursion, so ids do not nest by folder. The whole path keeps
    // entries of the same name in different folders apart.
    ImGui::PushID(display_text(child.path).c_str());
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + static_cast<float>(depth) * INDENT);
    if (child.is_dir) {
      if (ImGui::SmallButton(child.expanded ? "−" : "+")) action = TreeAction{TreeAction::Kind::Toggle, child.path};
    } else {
      // Holds the expander's place on a row that has none, so the name does not slide to the left
      // edge.
      ImGui::Dummy(ImVec2(24.0f, ImGui::GetFontSize()));
    }
    ImGui::SameLine();
    const bool selected = path_equal(child.path, current);
    // With AllowDoubleClick the second press reports too, so a double click gives Select first and
    // Open in a later frame.
    if (ImGui::Selectable(child.name.c_str(), selected, ImGuiSelectableFlags_AllowDoubleClick)) {
      const bool twice = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
      action = TreeAction{twice ? TreeAction::Kind::Open : TreeAction::Kind::Select, child.path};
    }
    ImGui::SameLine();
    ui::weak_text(format_size(child.size));
    ImGui::PopID();
    if (child.is_dir && child.expanded) {
      if (child.loaded) {
        draw_rows(child, depth + 1, current, action);
      } else {
        // One level deeper than the folder, plus the expander's place: under a folder at depth 0
        // that is 16 + 24 = 40 px.
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + static_cast<float>(depth + 1) * INDENT + 24.0f);
        ui::spinner(12.0f, ACCENT);
        ImGui::SameLine();
        ui::weak_text("загрузка…");
      }
    }
  }
}

}  // namespace

void draw_folder_tree(const TreeNode& root, std::uint64_t /*scale*/, const Path& current,
                      std::optional<TreeAction>& action) {
  draw_rows(root, 0, current, action);
}

}  // namespace bc
