#pragma once
// The central panel: the current folder in the chosen view.
#include <optional>

#include "app/panel_types.hpp"
#include "tree/tree.hpp"

namespace bc {

// Draws into the current window; a view that wants an entry shown in the file
// manager puts its path into open_request.
void draw_central_panel(const TreeNode* root, const Path& current, ViewMode view, std::optional<Path>& open_request);

}  // namespace bc
