/*
 * Patches the drive's largest files and type totals after a folder scan or a file's removal. The
 * largest files below the folder are simply swapped, but type totals carry no paths, so the
 * folder's earlier share has to be known: the baselines hold it. Each change is applied to the
 * drive's types and to the baselines of the folders above, which keeps later rescans of those
 * folders subtracting the right amounts.
 */
#include "app/folder_lists.hpp"

#include <algorithm>
#include <string>

#include "tree/file_types.hpp"
#include "tree/largest_files.hpp"

namespace bc {

namespace {

// Turns the stored list back into totals that can be added to and subtracted from.
FileTypes types_of(const std::vector<FileType>& types) {
  FileTypes out;
  for (const FileType& type : types) out.add_type(type.name, type.totals);
  return out;
}

// What the folder scan found, with paths relative to the drive.
DriveLists found_below(const ScanResult& result, const Path& below) {
  DriveLists found;
  switch (result.root_found) {
    case RootFound::Nothing:
      break;
    case RootFound::Entry: {
      // The scan lists nothing for a lone file: it is its own largest file and type.
      found.largest.push_back(LargeFile{below, result.total_size});
      FileTypes types;
      types.add(final_component(result.root).value_or(NativeString()), result.total_size);
      found.types = types.sorted();
      break;
    }
    case RootFound::Folder:
      found.types = result.lists.types;
      found.largest.reserve(result.lists.largest.size());
      // The scan's paths start at the scanned folder, the drive's at the drive, so each gets the
      // folder's relative path in front.
      for (const LargeFile& file : result.lists.largest)
        found.largest.push_back(LargeFile{below / file.path, file.size});
      break;
  }
  return found;
}

void replace_largest_below(std::vector<LargeFile>& largest, std::uint64_t floor, const Path& below,
                           std::vector<LargeFile> found) {
  std::erase_if(largest, [&](const LargeFile& file) { return path_starts_with(file.path, below); });
  // Files under the floor may be outranked by others elsewhere that the list never held, so they
  // stay out: with a floor of 50 MB, a found 80 MB file enters and a 30 MB one does not.
  std::erase_if(found, [&](const LargeFile& file) { return file.size < floor; });
  largest.insert(largest.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  std::sort(largest.begin(), largest.end(), ranks_before);
  if (largest.size() > LARGEST_FILES) largest.resize(LARGEST_FILES);
}

std::vector<FileType> changed(const std::vector<FileType>& types, const FileTypes& old_part,
                              const FileTypes& new_part) {
  FileTypes out = types_of(types);
  out.remove(old_part);
  out.merge(new_part);
  return out.sorted();
}

}  // namespace

std::optional<Path> path_below(const Path& drive, const Path& path) {
  std::vector<NativeString> names;
  Path at = path;
  while (!path_equal(at, drive)) {
    std::optional<NativeString> name = final_component(at);
    std::optional<Path> parent = parent_of(at);
    if (!name || !parent) return std::nullopt;
    names.push_back(std::move(*name));
    at = std::move(*parent);
  }
  Path below;
  for (auto it = names.rbegin(); it != names.rend(); ++it) below /= *it;
  return below;
}

void note_folder_types(std::vector<FolderTypes>& baselines, const ScanResult& result) {
  // Keeps one baseline per folder, so a repeated load replaces the earlier one.
  std::erase_if(baselines, [&](const FolderTypes& b) { return path_equal(b.folder, result.root); });
  baselines.push_back(FolderTypes{result.root, result.lists.types});
}

void refresh_folder_lists(DriveLists& lists, std::vector<FolderTypes>& baselines, const Path& drive,
                          const ScanResult& result) {
  const std::optional<Path> below = path_below(drive, result.root);
  if (!below) return;
  if (below->empty()) {
    lists = result.lists;
    lists.floor = floor_of(lists.largest);
    baselines.clear();
    return;
  }
  DriveLists found = found_below(result, *below);
  replace_largest_below(lists.largest, lists.floor, *below, std::move(found.largest));

  const auto own = std::find_if(baselines.begin(), baselines.end(),
                                [&](const FolderTypes& b) { return path_equal(b.folder, result.root); });
  // Without a baseline what the folder held before is unknown: the types stay
  // as they are, off by whatever changed there, and say so.
  if (own == baselines.end()) {
    lists.types_outdated = true;
  } else {
    const FileTypes old_part = types_of(own->types);
    const FileTypes new_part = types_of(found.types);
    // If the baseline had 10 files of a type and the scan found 12, a drive total of 100 becomes
    // 102.
    lists.types = changed(lists.types, old_part, new_part);
    for (FolderTypes& above : baselines) {
      if (path_starts_with(result.root, above.folder) && !path_equal(result.root, above.folder)) {
        above.types = changed(above.types, old_part, new_part);
      }
    }
  }
  // Has to follow the block above, which still reads own. The folder's own old baseline goes too,
  // and the next line adds the new one.
  std::erase_if(baselines, [&](const FolderTypes& b) { return path_starts_with(b.folder, result.root); });
  // A lone file or nothing at the folder's place leaves no baseline behind.
  if (result.root_found == RootFound::Folder) baselines.push_back(FolderTypes{result.root, std::move(found.types)});
}

void drop_gone_file(DriveLists& lists, std::vector<FolderTypes>& baselines, const Path& drive, const Path& file,
                    std::uint64_t size) {
  const std::optional<Path> below = path_below(drive, file);
  if (!below || below->empty()) return;
  std::erase_if(lists.largest, [&](const LargeFile& large) { return path_equal(large.path, *below); });
  FileTypes gone;
  // The type comes from the file's name, and the size passed in is what leaves the totals.
  gone.add(final_component(file).value_or(NativeString()), size);
  const FileTypes none;
  lists.types = changed(lists.types, gone, none);
  for (FolderTypes& above : baselines) {
    if (path_starts_with(file, above.folder)) above.types = changed(above.types, gone, none);
  }
}

}  // namespace bc
