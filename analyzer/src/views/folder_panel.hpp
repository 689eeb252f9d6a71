#pragma once
// The folder panel: the drive's tree with size bars.
#include <optional>

#include "app/command.hpp"
#include "tree/tree.hpp"

namespace bc {

// Header (up one level, refresh, drive) and the tree, or the placeholder while there is none.
// reveal_current scrolls the current row into view.
void draw_folder_panel(const Path& drive, const TreeNode* root, const Path& current, std::optional<Command>& command,
                       bool reveal_current = false);

}  // namespace bc
