#pragma once
// The drive's largest files and file types, kept beside the scan cache in a
// second small text file. It belongs to one cache file: it is used only while
// the cache names the same drive and the same scan time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cache/cache_file.hpp"
#include "tree/drive_lists.hpp"

namespace bc {

// A path longer than this (UTF-8 bytes) is left out of the file: it keeps the
// file small enough to read at once. No POSIX path is longer.
inline constexpr std::size_t LISTS_MAX_PATH_TEXT = 4096;
inline constexpr std::size_t LISTS_MAX_BYTES = std::size_t{8} << 20;

struct CachedLists {
  std::uint64_t saved_unix = 0;
  std::string drive;
  DriveLists lists;
};

// The "lists" file in the cache file's folder.
Path lists_path(const Path& exe_dir);

// The file's text. An entry is left out when its line would not read back as
// the same path (not Unicode text, a tab or line break in it, longer than
// LISTS_MAX_PATH_TEXT) or the reader would refuse it. None when the drive's line
// would not read back.
std::optional<std::string> format_lists(const Path& drive, std::uint64_t saved_unix, const DriveLists& lists);

// None unless text is valid UTF-8; malformed lines are skipped one by one. Each
// step of a path must be a plain name (see is_plain_name): anything else could
// name a file outside the drive, or one the path does not spell. A drive line
// is_drive_value refuses is skipped. At most LARGEST_FILES files and the types a
// scan can give are kept, each list put in its own order again.
std::optional<CachedLists> parse_lists(std::string_view text);

// Writes the file, replacing the old one in one step; every failure is silent.
void save_lists(const Path& drive, std::uint64_t saved_unix, const Path& exe_dir, const DriveLists& lists);

// The lists written with this cache file: none when the file is missing, not a
// regular file, too large, unreadable, or written for another drive or scan.
std::optional<DriveLists> load_lists(const Path& exe_dir, const CachedScan& cache);

}  // namespace bc
