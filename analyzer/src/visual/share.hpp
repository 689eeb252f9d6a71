#pragma once
// The reference a view measures its children against.
#include <algorithm>
#include <cstdint>
#include <span>

#include "tree/tree.hpp"

namespace bc {

// The first (largest) child's size, at least 1, as the views divide by it.
inline float size_reference(std::span<const TreeNode> children) {
  const std::uint64_t largest = children.empty() ? 0 : children.front().size;
  return static_cast<float>(std::max<std::uint64_t>(largest, 1));
}

}  // namespace bc
