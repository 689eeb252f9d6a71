#pragma once
// The folder tree of the left panel.
#include <cstdint>
#include <optional>

#include "app/command.hpp"
#include "tree/tree.hpp"

namespace bc {

// Draws the rows below root into the current scroll area, depth first through
// the expanded folders. scale is the size that fills a whole size bar. The
// expander puts Toggle into the slot, a click on a name Select, the second click
// of a double click Open, a right click anywhere on a row the entry's menu; the
// tree itself changes nothing. reveal_current scrolls the current row into view
// (after a key moved it).
void draw_folder_tree(const TreeNode& root, std::uint64_t scale, const Path& current, std::optional<Command>& command,
                      bool reveal_current = false);

}  // namespace bc
