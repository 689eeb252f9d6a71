#pragma once
// The folder tree of the left panel.
#include <cstdint>
#include <optional>

#include "app/app.hpp"

namespace bc {

// Draws the rows below root into the current scroll area. scale is the size that
// fills a whole size bar; a click or double click puts its action into the slot.
void draw_folder_tree(const TreeNode& root, std::uint64_t scale, const Path& current,
                      std::optional<TreeAction>& action);

}  // namespace bc
