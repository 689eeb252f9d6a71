/*
 * Pins down read_regular_file: a file's exact bytes when they fit the limit, an empty string for
 * an empty file, and nullopt for a larger file, a missing path or a folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/read_file.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;

TEST(ReadRegularFile, WholeFileUpToTheLimitAndNothingElse) {
  test::TempDir dir;
  const fs::path file = dir.path() / "f";
  // The explicit length 6 keeps the NUL; the literal alone would end after "ab".
  std::ofstream(file, std::ios::binary) << std::string("ab\0\ncd", 6);
  fs::create_directories(dir.path() / "folder");
  std::ofstream(dir.path() / "empty", std::ios::binary).flush();

  EXPECT_EQ(platform::read_regular_file(file, 6), std::string("ab\0\ncd", 6));
  EXPECT_EQ(platform::read_regular_file(file, 1000), std::string("ab\0\ncd", 6));
  EXPECT_EQ(platform::read_regular_file(file, 5), std::nullopt);
  EXPECT_EQ(platform::read_regular_file(dir.path() / "empty", 0), "");
  EXPECT_EQ(platform::read_regular_file(dir.path() / "missing", 1000), std::nullopt);
  EXPECT_EQ(platform::read_regular_file(dir.path() / "folder", 1000), std::nullopt);
}

}  // namespace
}  // namespace bc
