#pragma once
// The toolkit-free part of the folder panel.
#include <cstdint>

#include "scan/tree.hpp"

namespace bc {

// The size that fills a whole size bar in the tree: the largest child of the
// root, or 1 when it has none or all are empty.
std::uint64_t tree_scale(const TreeNode& root);

}  // namespace bc
