/*
 * Checks that a folder's bar scale is the size of its largest direct child and at least 1, so that
 * an empty folder still gives a usable divisor.
 */
#include "visual/tree_scale.hpp"

#include <gtest/gtest.h>

namespace bc {
namespace {

TreeNode with_sizes(std::initializer_list<std::uint64_t> sizes) {
  TreeNode root;
  for (std::uint64_t size : sizes) {
    TreeNode child;
    child.size = size;
    root.children.push_back(child);
  }
  return root;
}

TEST(TreeScale, LargestChildOrOne) {
  EXPECT_EQ(tree_scale(with_sizes({})), 1u);
  EXPECT_EQ(tree_scale(with_sizes({0, 0})), 1u);
  EXPECT_EQ(tree_scale(with_sizes({5, 70, 3})), 70u);
  EXPECT_EQ(tree_scale(with_sizes({0, 1})), 1u);
}

}  // namespace
}  // namespace bc
