#pragma once
// The records of a scan and the window's size tree.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.hpp"
#include "tree/drive_lists.hpp"
#include "tree/u128.hpp"

namespace bc {

inline constexpr std::size_t MAX_CHILDREN = 300;

// Files and folders below a folder.
struct SubtreeCounts {
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  friend bool operator==(const SubtreeCounts&, const SubtreeCounts&) = default;
};

// One immediate child of a scanned root.
struct ScanEntry {
  std::string name;
  Path path;
  std::uint64_t size = 0;
  bool is_dir = false;
  // A folder's files and folders below it and their types, where the walk kept
  // them: what a later scan of that folder alone is measured against.
  std::optional<SubtreeCounts> counted{};
  std::optional<std::vector<FileType>> types{};
};

// What a folder scan found at its root, as a listing of the folder above shows
// it. A whole-drive scan always enters its root.
enum class RootFound : std::uint8_t {
  Folder,   // walked; root_unreadable when it could not be opened
  Entry,    // a file or a link: one file of its listed size, never entered
  Nothing,  // gone, or a folder every walk passes by
};

// The one message a scan job sends.
struct ScanResult {
  Path root;
  U128 scan_ms;
  std::uint64_t total_size = 0;
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  std::uint64_t disk_total = 0;
  std::uint64_t disk_free = 0;
  std::vector<ScanEntry> children;  // largest first, at most MAX_CHILDREN
  bool root_unreadable = false;     // the root was gone or could not be opened
  RootFound root_found = RootFound::Folder;
  DriveLists lists;  // of everything below root; paths relative to it
};

struct TreeNode {
  std::string name;
  Path path;
  std::uint64_t size = 0;
  bool is_dir = false;
  std::vector<TreeNode> children;
  bool loaded = false;
  bool expanded = false;
  // What the last scan of this folder counted below it; none until one has.
  std::optional<SubtreeCounts> counted;
};

// A node from a scan entry: not loaded, collapsed, no children.
TreeNode node_from_entry(const ScanEntry& entry);
std::vector<TreeNode> nodes_from_entries(const std::vector<ScanEntry>& entries);

// A root node for a path: size 0, a folder, expanded, not loaded.
TreeNode root_node(const Path& path);

// The node of the subtree whose path equals path (whole components), or null.
const TreeNode* find_node(const TreeNode& start, const Path& path);
TreeNode* find_node(TreeNode& start, const Path& path);

}  // namespace bc
