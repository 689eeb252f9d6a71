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

// The most of a path one line holds (UTF-8 bytes). A walk by folder handles
// finds paths of any length: a longer one is spread over several lines.
inline constexpr std::size_t LISTS_LINE_PATH_TEXT = 4096;
// The file at its largest: the writer leaves out the files that would not fit,
// and the reader refuses a larger file unread.
inline constexpr std::size_t LISTS_MAX_BYTES = std::size_t{8} << 20;

struct CachedLists {
  std::uint64_t saved_unix = 0;
  std::string drive;
  DriveLists lists;
};

// The cache file the lists belong to: its drive line and its scan's time.
struct ListsOwner {
  std::string drive;
  std::uint64_t saved_unix = 0;
};

// The "lists" file in the cache file's folder.
Path lists_path(const Path& exe_dir);

// The file's text, at most LISTS_MAX_BYTES: the largest files first, until the
// next would not fit. An entry is left out when its lines would not read back as
// the same path (not Unicode text, a tab or line break in it) or the reader would
// refuse it. None when the drive's line would not read back.
std::optional<std::string> format_lists(const Path& drive, std::uint64_t saved_unix, const DriveLists& lists);

// None unless text is valid UTF-8; malformed lines are skipped one by one. The
// drive and the scan's time are the key lines before the first file or type.
// Each step of a path must be a plain name (see is_plain_name): anything else
// could name a file outside the drive, or one the path does not spell. A drive
// line is_drive_value refuses is skipped. No more lines are read than the writer
// writes: LARGEST_FILES files and the types a scan can give, each list put in
// its own order again.
std::optional<CachedLists> parse_lists(std::string_view text);

// The lists, when the text was written with that cache file; none as soon as
// its key lines say otherwise, before the rest is read.
std::optional<DriveLists> parse_lists_of(std::string_view text, const ListsOwner& owner);

// Writes the file, replacing the old one in one step; every failure is silent.
void save_lists(const Path& drive, std::uint64_t saved_unix, const Path& exe_dir, const DriveLists& lists);

// The lists written with this cache file: none when the file is missing, not a
// regular file, larger than LISTS_MAX_BYTES, unreadable, or written for another
// drive or scan. It reads the whole file: not on the window's thread.
std::optional<DriveLists> load_lists(const Path& exe_dir, const ListsOwner& owner);
std::optional<DriveLists> load_lists(const Path& exe_dir, const CachedScan& cache);

// Removes the file, when the lists it holds are known to be out of date and
// the right ones are not at hand; a failure is silent.
void forget_lists(const Path& exe_dir);

}  // namespace bc
