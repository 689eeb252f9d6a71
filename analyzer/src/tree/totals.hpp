#pragma once
// What a scan sums below its root, whichever way it counted: per immediate child
// of the root and for the whole subtree. Nothing is kept per file.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/paths.hpp"
#include "tree/file_types.hpp"
#include "tree/largest_files.hpp"
#include "tree/tree.hpp"

namespace bc {

struct TopTotals {
  NativeString name;  // the child's own name under the root
  std::uint64_t size = 0;
  bool is_dir = false;
  // A folder's counts and types below it, when the way of counting kept them.
  std::optional<SubtreeCounts> below{};
  std::optional<FileTypes> types{};
};

struct ScanTotals {
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  std::uint64_t total_size = 0;
  std::vector<TopTotals> tops;   // in the order found
  bool root_unreadable = false;  // the root is gone or cannot be listed
  LargestFiles largest{};        // paths relative to the root
  FileTypes types{};             // every file counted in files, by type
};

// The result for root: its children largest first (equal sizes keep the order
// found), cut to MAX_CHILDREN, and the lists in their order. Times and the volume's figures are left to the caller.
ScanResult scan_result(const Path& root, ScanTotals totals);

}  // namespace bc
