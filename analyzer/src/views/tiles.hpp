#pragma once
// The tile map of the current folder's children.
// Draws into the current window from the cursor on, over all the space left,
// and puts the path of a clicked entry into open_request.
#include <optional>
#include <span>

#include "tree/tree.hpp"

namespace bc {

void draw_tiles_view(std::span<const TreeNode> children, std::optional<Path>& open_request);

}  // namespace bc
