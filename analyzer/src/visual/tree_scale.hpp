#pragma once
// How wide the folder tree draws a size: its bars' full length.
#include <cstdint>

#include "tree/tree.hpp"

namespace bc {

// The size that fills a whole size bar in the tree: the largest child of the
// root, or 1 when it has none or all are empty.
std::uint64_t tree_scale(const TreeNode& root);

}  // namespace bc
