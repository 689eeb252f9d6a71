// Where the cache file lives, and its reading and writing.
#include <fstream>
#include <random>
#include <system_error>

#include "cache/cache_file.hpp"
#include "platform/read_file.hpp"
#include "platform/system.hpp"

namespace bc {

namespace {

Path join_utf8(const Path& parent, std::string_view name) { return join(parent, path_from_utf8(name).native()); }

// A name no other writer picks, so that two programs saving at once each
// rename a complete file of their own.
Path temporary_beside(const Path& file) {
  std::random_device random;
  const auto tag = (std::uint64_t{random()} << 32) ^ random();
  return join_utf8(*parent_of(file), "config.tmp-" + std::to_string(tag));
}

bool write_file(const Path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return !out.fail();
}

}  // namespace

std::uint64_t unix_seconds(std::chrono::system_clock::time_point when) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
  return seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0;
}

std::uint64_t unix_now() { return unix_seconds(std::chrono::system_clock::now()); }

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
    const auto text = format_cache(drive, figures, saved_unix, *root);
    if (!text) return;
    const Path file = cache_path(exe_dir);
    std::error_code ignored;
    std::filesystem::create_directories(*parent_of(file), ignored);
    // Written beside the old file and renamed over it: a reader sees the old file
    // or the new one, never a torn one.
    const Path temporary = temporary_beside(file);
    if (!write_file(temporary, *text)) {
      std::filesystem::remove(temporary, ignored);
      return;
    }
    std::error_code failed;
    std::filesystem::rename(temporary, file, failed);
    if (failed) std::filesystem::remove(temporary, ignored);
  } catch (const std::exception&) {
  }
}

std::optional<CachedScan> load_cache(const Path& exe_dir) {
  try {
    const auto text = platform::read_regular_file(cache_path(exe_dir), CACHE_MAX_BYTES);
    if (!text) return std::nullopt;
    return parse_cache(*text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace bc
