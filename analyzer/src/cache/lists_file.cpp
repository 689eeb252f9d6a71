// Where the lists file lives, and its reading and writing.
#include "cache/lists_file.hpp"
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

std::optional<DriveLists> load_lists(const Path& exe_dir, const CachedScan& cache) {
  try {
    const auto text = platform::read_regular_file(lists_path(exe_dir), LISTS_MAX_BYTES);
    if (!text) return std::nullopt;
    std::optional<CachedLists> cached = parse_lists(*text);
    if (!cached || cached->drive != cache.drive || cached->saved_unix != cache.saved_unix) return std::nullopt;
    return std::move(cached->lists);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace bc
