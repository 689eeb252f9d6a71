// A first, plain central panel: the current folder's line and its children as a list.
#include <imgui.h>

#include <string>

#include "ui/text_style.hpp"
#include "views/central_panel.hpp"
#include "views/format.hpp"

namespace bc {

// Looks the current path up in the tree and lists that node's children, one selectable row each
// with its size beside it. A click writes the child's path into open_request, which otherwise
// keeps its value; nothing is drawn without a tree or a matching node.
void draw_central_panel(const TreeNode* root, const Path& current, ViewMode /*view*/,
                        std::optional<Path>& open_request) {
  if (root == nullptr) return;
  const TreeNode* node = find_node(*root, current);
  if (node == nullptr) return;
  ui::strong_text(display_text(node->path) + " — " + format_size(node->size));
  ImGui::Separator();
  if (node->children.empty()) {
    ui::weak_text("Папка пуста или ещё не просканирована.");
    return;
  }
  for (std::size_t i = 0; i < node->children.size(); ++i) {
    const TreeNode& child = node->children[i];
    // The index keeps the ids of rows apart even if two labels are equal.
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Selectable(child.name.c_str())) open_request = child.path;
    ImGui::SameLine();
    ui::weak_text(format_size(child.size));
    ImGui::PopID();
  }
}

}  // namespace bc
