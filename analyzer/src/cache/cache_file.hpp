#pragma once
// The scan cache: the outcome of the last whole-drive scan, one small text file.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.hpp"
#include "tree/scan_figures.hpp"
#include "tree/tree.hpp"

namespace bc {

inline constexpr std::uint64_t CACHE_MAX_AGE = 86'400;  // seconds

// The longest path text any system gives: 32,767 UTF-16 units on Windows, each at
// most three bytes of UTF-8 (a surrogate pair is four bytes for two units).
inline constexpr std::size_t MAX_PATH_TEXT = 32'767 * 3;

// Longer than any file the writer makes (checked where the format is written):
// anything larger at the cache path is not ours and is not read.
inline constexpr std::size_t CACHE_MAX_BYTES = std::size_t{32} << 20;

// What the reader gives: every number 0 and the drive empty unless the file says otherwise.
struct CachedScan {
  std::uint64_t saved_unix = 0;
  std::string drive;
  ScanFigures figures;
  std::vector<TreeNode> children;
};

// Whole seconds since 1970-01-01 UTC; 0 when the clock is set before that.
std::uint64_t unix_now();
std::uint64_t unix_seconds(std::chrono::system_clock::time_point when);

// ProgramData/Brindlecrest/config; else, where the system has one, the user's
// cache folder/Brindlecrest/config; else exe_dir/data/config.
Path cache_path(const Path& exe_dir);

// A cache with a drive, written at most CACHE_MAX_AGE ago; one written up to
// CACHE_MAX_AGE ahead of now counts as new, one further ahead as stale.
bool is_fresh(const CachedScan& cached, std::uint64_t now);

// The file's text, with at most MAX_CHILDREN child lines. A child is left out
// when its line would not read back as the same path: a path that is not Unicode
// text, holds a tab, line feed or carriage return, is longer than MAX_PATH_TEXT,
// or (relative) could pass for a comment or a key line; and when it is not the
// drive and one plain name (see is_plain_name), which the reader refuses. None
// when the drive's line would not read back as the same drive.
std::optional<std::string> format_cache(const Path& drive, const ScanFigures& figures, std::uint64_t saved_unix,
                                        const TreeNode& root);

// None unless text is valid UTF-8 as a whole; malformed lines are skipped one by
// one. A line with " = " is a key line only when its key is one of the seven;
// otherwise it may be a child line. A child is kept only when its path is the
// drive (the last good drive line, wherever it stands) and one plain name: any
// other path could name an entry the scan never listed there. At most
// MAX_CHILDREN children are kept; a path longer than MAX_PATH_TEXT makes its line
// malformed, and so does a drive that is_drive_value refuses.
std::optional<CachedScan> parse_cache(std::string_view text);

// Writes the file for the root's children, replacing the old file in one step.
// saved_unix is when the whole-drive scan behind the tree ended, also when a
// refreshed folder rewrites the file: it tells how stale the rest is. Does
// nothing without a root; every failure is silent.
void save_cache(const Path& drive, const ScanFigures& figures, std::uint64_t saved_unix, const Path& exe_dir,
                const TreeNode* root);

// None when the file is missing, not a regular file (a FIFO, a device, a folder),
// larger than CACHE_MAX_BYTES, unreadable or not UTF-8.
std::optional<CachedScan> load_cache(const Path& exe_dir);

// The drive's text for a key line, when the reader carries it back unchanged to
// the same path: Unicode text without line breaks that is_drive_value takes, not
// trimmed by the reader.
std::optional<std::string> drive_text(const Path& drive);

// Whether a drive line's value may name a drive: not longer than MAX_PATH_TEXT,
// no NUL (every system call would end the path there), and on Windows no
// control character, which no path there holds.
bool is_drive_value(std::string_view value);

// Plain decimal digits after an optional single '+'; none on anything else or overflow.
std::optional<std::uint64_t> parse_u64(std::string_view text);

}  // namespace bc
