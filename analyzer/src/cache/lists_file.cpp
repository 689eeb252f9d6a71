// Where the lists file lives, and its reading and writing.
#include "cache/lists_file.hpp"

#include <filesystem>
#include <system_error>

#include "cache/replace_file.hpp"
#include "platform/read_file.hpp"

namespace bc {

Path lists_path(const Path& exe_dir) { return join(*parent_of(cache_path(exe_dir)), path_from_utf8("lists").native()); }

void save_lists(const Path& drive, std::uint64_t saved_unix, const Path& exe_dir, const DriveLists& lists) {
  // Like the cache file, a failed write only means no lists next time.
  try {
    if (const auto text = format_lists(drive, saved_unix, lists)) replace_file(lists_path(exe_dir), *text);
  } catch (const std::exception&) {
  }
}

std::optional<DriveLists> load_lists(const Path& exe_dir, const ListsOwner& owner) {
  try {
    const auto text = platform::read_regular_file(lists_path(exe_dir), LISTS_MAX_BYTES);
    if (!text) return std::nullopt;
    return parse_lists_of(*text, owner);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<DriveLists> load_lists(const Path& exe_dir, const CachedScan& cache) {
  return load_lists(exe_dir, ListsOwner{cache.drive, cache.saved_unix});
}

void forget_lists(const Path& exe_dir) {
  try {
    std::error_code ignored;
    std::filesystem::remove(lists_path(exe_dir), ignored);
  } catch (const std::exception&) {
  }
}

}  // namespace bc
