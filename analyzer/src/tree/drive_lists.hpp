#pragma once
// What a whole-drive scan finds besides the tree: its largest files and its
// file types.
#include <cstdint>
#include <vector>

#include "tree/file_types.hpp"
#include "tree/largest_files.hpp"

namespace bc {

struct DriveLists {
  std::vector<LargeFile> largest;  // largest first, paths relative to the drive
  std::vector<FileType> types;     // largest bytes first
  // The smallest size the last whole-drive scan kept when it had more files than
  // the list holds; 0 when it kept every file. A folder scanned again adds only
  // files at or above it: a smaller one may be outranked by files elsewhere that
  // the list no longer knows.
  std::uint64_t floor = 0;
  // A folder was scanned again whose old types were not known: the types are the
  // last whole-drive scan's, changed only where the changes were known.
  bool types_outdated = false;
  friend bool operator==(const DriveLists&, const DriveLists&) = default;
};

// The floor of a whole-drive scan's largest files: the smallest of a full list.
inline std::uint64_t floor_of(const std::vector<LargeFile>& largest) {
  return largest.size() >= LARGEST_FILES ? largest.back().size : 0;
}

}  // namespace bc
