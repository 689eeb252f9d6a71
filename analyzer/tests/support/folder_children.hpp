#pragma once
// A folder's children made up for view tests: given sizes, largest first as a scan gives them.
#include <cstdint>
#include <string>
#include <vector>

#include "tree/tree.hpp"

namespace bc::test {

// Children named "item0", "item1", … under parent, with the given sizes; every
// even position is a folder, every odd one a file.
inline std::vector<TreeNode> children_with_sizes(const std::vector<std::uint64_t>& sizes,
                                                 const Path& parent = path_from_utf8("/data")) {
  std::vector<TreeNode> children;
  children.reserve(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    TreeNode node;
    node.name = "item" + std::to_string(i);
    node.path = join(parent, path_from_utf8(node.name).native());
    node.size = sizes[i];
    node.is_dir = i % 2 == 0;
    children.push_back(std::move(node));
  }
  return children;
}

// n children of descending sizes n, n - 1, …, 1 (times unit).
inline std::vector<TreeNode> descending_children(std::size_t n, std::uint64_t unit = 1,
                                                 const Path& parent = path_from_utf8("/data")) {
  std::vector<std::uint64_t> sizes;
  for (std::size_t i = 0; i < n; ++i) sizes.push_back((n - i) * unit);
  return children_with_sizes(sizes, parent);
}

// A loaded folder at path holding children, its size their sum.
inline TreeNode folder_with(std::vector<TreeNode> children, const Path& path = path_from_utf8("/data")) {
  TreeNode folder = root_node(path);
  folder.loaded = true;
  for (const TreeNode& c : children) folder.size += c.size;
  folder.children = std::move(children);
  return folder;
}

}  // namespace bc::test
