/*
 * Checks exe_dir and list_drives by properties that hold on any machine, as the actual folder and
 * drives differ between them: an absolute path holding the test binary, and a non-empty, sorted
 * list.
 */
#include "platform/system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace bc::platform {
namespace {

// This test program itself, under the name each system gives it.
bool holds_this_test(const Path& dir) {
  return std::filesystem::exists(dir / "test_platform") || std::filesystem::exists(dir / "test_platform.exe");
}

TEST(ExeDir, IsTheFolderOfTheRunningTest) {
  const Path dir = exe_dir();
  ASSERT_TRUE(dir.is_absolute()) << dir;
  EXPECT_TRUE(holds_this_test(dir)) << dir;
}

TEST(ListDrives, RootsInOrderWithoutRepeats) {
  const std::vector<std::string> drives = list_drives();
  ASSERT_FALSE(drives.empty());
  EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
  // Equal entries are neighbours once sorted.
  EXPECT_EQ(std::adjacent_find(drives.begin(), drives.end()), drives.end());
}

}  // namespace
}  // namespace bc::platform
