#pragma once
// The scan cache: the outcome of the last whole-drive scan, one small text file.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.hpp"
#include "scan/scan_figures.hpp"
#include "scan/tree.hpp"

namespace bc {

inline constexpr std::uint64_t CACHE_MAX_AGE = 86'400;  // seconds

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

// A cache with a drive and at most CACHE_MAX_AGE old; one from the future counts as new.
bool is_fresh(const CachedScan& cached, std::uint64_t now);

// The file's text. Children whose path text holds a tab, line feed or carriage
// return are left out: they would read back as other lines. None when the drive
// itself holds a line break, as no line could carry it.
std::optional<std::string> format_cache(const Path& drive, const ScanFigures& figures, std::uint64_t saved_unix,
                                        const TreeNode& root);

// None unless text is valid UTF-8 as a whole; malformed lines are skipped one by one.
std::optional<CachedScan> parse_cache(std::string_view text);

// Writes the file for the root's children, replacing the old file in one step.
// Does nothing without a root; every failure is silent.
void save_cache(const Path& drive, const ScanFigures& figures, const Path& exe_dir, const TreeNode* root);

// None when the file is missing, unreadable or not UTF-8.
std::optional<CachedScan> load_cache(const Path& exe_dir);

// Plain decimal digits after an optional single '+'; none on anything else or overflow.
std::optional<std::uint64_t> parse_u64(std::string_view text);

}  // namespace bc
