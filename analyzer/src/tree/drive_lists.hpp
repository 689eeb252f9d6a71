#pragma once
// What a whole-drive scan finds besides the tree: its largest files and its
// file types.
#include <vector>

#include "tree/file_types.hpp"
#include "tree/largest_files.hpp"

namespace bc {

struct DriveLists {
  std::vector<LargeFile> largest;  // largest first, paths relative to the drive
  std::vector<FileType> types;     // largest bytes first
  friend bool operator==(const DriveLists&, const DriveLists&) = default;
};

}  // namespace bc
