#pragma once
// The tile map of the current folder's children.
// Draws into the current window from the cursor on, over all the space left,
// and puts what a click on an entry asked for into command.
#include <optional>
#include <span>

#include "app/command.hpp"
#include "tree/tree.hpp"

namespace bc {

void draw_tiles_view(std::span<const TreeNode> children, std::optional<Command>& command);

}  // namespace bc
