/*
 * Scans the root's direct children for the largest size, whatever their order.
 */
#include "visual/tree_scale.hpp"

#include <algorithm>

namespace bc {

std::uint64_t tree_scale(const TreeNode& root) {
  std::uint64_t largest = 0;
  for (const TreeNode& child : root.children) largest = std::max(largest, child.size);
  return largest == 0 ? 1 : largest;
}

}  // namespace bc
