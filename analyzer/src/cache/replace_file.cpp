/*
 * Saves in three steps, folder, temporary sibling, rename; the target itself is touched only by
 * the last, and a failed write or rename removes the temporary again.
 */
#include "cache/replace_file.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace bc {
namespace {

// Two programs saving at once each rename a complete file of their own.
Path temporary_beside(const Path& file) {
  std::random_device random;
  const auto tag = (std::uint64_t{random()} << 32) ^ random();
  Path temporary = file;
  temporary += path_from_utf8(".tmp-" + std::to_string(tag)).native();
  return temporary;
}

bool write_file(const Path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes what is still buffered, so a full disk may show only now; the state is
  // therefore read afterwards.
  out.close();
  return !out.fail();
}

}  // namespace

bool replace_file(const Path& file, std::string_view text) {
  std::error_code ignored;
  // The error needs no check: without the folder the write below fails and false is returned.
  std::filesystem::create_directories(*parent_of(file), ignored);
  const Path temporary = temporary_beside(file);
  if (!write_file(temporary, text)) {
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code failed;
  std::filesystem::rename(temporary, file, failed);
  if (failed) std::filesystem::remove(temporary, ignored);
  return !failed;
}

}  // namespace bc
