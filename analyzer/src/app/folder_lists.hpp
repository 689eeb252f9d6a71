#pragma once
// Keeping the drive's largest files and file types up to date as folders of it
// are scanned again, without scanning the drive.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/paths.hpp"
#include "tree/drive_lists.hpp"
#include "tree/tree.hpp"

namespace bc {

// A folder's file types as its last scan found them: what a rescan of it takes
// back out of the drive's types.
struct FolderTypes {
  Path folder;
  std::vector<FileType> types;
};

// The path of one below the drive, relative to it ("" for the drive itself);
// none when it is not below the drive.
std::optional<Path> path_below(const Path& drive, const Path& path);

// A folder's first load: its types become its baseline. The drive's lists hold
// it already.
void note_folder_types(std::vector<FolderTypes>& baselines, const ScanResult& result);

// A rescan of the folder at result.root: the drive's largest files below it give
// way to the scan's own; the types change by what the folder gained and lost
// since its baseline, and so do the baselines of the folders above it; without
// a baseline they stay and are marked outdated. Those
// below it are dropped: they load again and note new ones. A rescan of the
// drive itself replaces both lists.
void refresh_folder_lists(DriveLists& lists, std::vector<FolderTypes>& baselines, const Path& drive,
                          const ScanResult& result);

// A file that is gone: it leaves the largest files, and its type leaves the
// drive's types and the baselines of the folders above it (a file has none of
// its own that a rescan would take it out by).
void drop_gone_file(DriveLists& lists, std::vector<FolderTypes>& baselines, const Path& drive, const Path& file,
                    std::uint64_t size);

}  // namespace bc
