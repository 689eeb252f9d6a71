/*
 * Makes size-tree nodes from scan entries or a root path, and finds a node again by its path.
 */
#include "tree/tree.hpp"

namespace bc {

// entry.types is not carried over, as a node has no place for it.
TreeNode node_from_entry(const ScanEntry& entry) {
  TreeNode node;
  node.name = entry.name;
  node.path = entry.path;
  node.size = entry.size;
  node.is_dir = entry.is_dir;
  node.counted = entry.counted;
  return node;
}

std::vector<TreeNode> nodes_from_entries(const std::vector<ScanEntry>& entries) {
  std::vector<TreeNode> nodes;
  nodes.reserve(entries.size());
  for (const ScanEntry& e : entries) nodes.push_back(node_from_entry(e));
  return nodes;
}

TreeNode root_node(const Path& path) {
  TreeNode node;
  node.name = display_text(path);
  node.path = path;
  node.is_dir = true;
  node.expanded = true;
  return node;
}

const TreeNode* find_node(const TreeNode& start, const Path& path) {
  if (path_equal(start.path, path)) return &start;
  // Skips a whole subtree unless its path is a leading part of the one sought, so the search
  // follows matching branches alone.
  if (!path_starts_with(path, start.path)) return nullptr;
  for (const TreeNode& child : start.children) {
    if (const TreeNode* found = find_node(child, path)) return found;
  }
  return nullptr;
}

TreeNode* find_node(TreeNode& start, const Path& path) {
  // Casting const away is sound because start itself came in as non-const.
  return const_cast<TreeNode*>(find_node(static_cast<const TreeNode&>(start), path));
}

}  // namespace bc
