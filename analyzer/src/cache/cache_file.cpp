// Where the cache file lives, and its reading and writing.
#include "cache/cache_file.hpp"
#include "cache/replace_file.hpp"
#include "platform/read_file.hpp"
#include "platform/system.hpp"

namespace bc {

namespace {

Path join_utf8(const Path& parent, std::string_view name) { return join(parent, path_from_utf8(name).native()); }

}  // namespace

std::uint64_t unix_seconds(std::chrono::system_clock::time_point when) {
  // The cast drops the fraction of a second. A time before 1970 is negative here and would wrap to
  // a huge unsigned number, hence the test below.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
  return seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0;
}

std::uint64_t unix_now() { return unix_seconds(std::chrono::system_clock::now()); }

// The base is chosen anew on each call and nothing is created here; saving and loading agree on
// the file because both ask this function.
Path cache_path(const Path& exe_dir) {
  Path base;
  if (auto program_data = platform::program_data_dir()) {
    base = join_utf8(*program_data, "Brindlecrest");
  } else if (auto user_cache = platform::user_cache_dir()) {
    base = join_utf8(*user_cache, "Brindlecrest");
  } else {
    base = join_utf8(exe_dir, "data");
  }
  return join_utf8(base, "config");
}

void save_cache(const Path& drive, const ScanFigures& figures, std::uint64_t saved_unix, const Path& exe_dir,
                const TreeNode* root) {
  if (root == nullptr) return;
  // The window never hears of a failed write: it just finds no file next time.
  try {
    // The whole text is built before the file is touched, so a drive that cannot be written as
    // text leaves the old cache in place.
    const auto text = format_cache(drive, figures, saved_unix, *root);
    if (!text) return;
    replace_file(cache_path(exe_dir), *text);
  } catch (const std::exception&) {
  }
}

std::optional<CachedScan> load_cache(const Path& exe_dir) {
  // Exceptions end as an empty result too, so the caller sees one kind of failure. Age is not
  // judged here; is_fresh does that separately.
  try {
    const auto text = platform::read_regular_file(cache_path(exe_dir), CACHE_MAX_BYTES);
    if (!text) return std::nullopt;
    return parse_cache(*text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace bc
