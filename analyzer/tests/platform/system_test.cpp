#include "platform/system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace bc::platform {
namespace {

#ifdef _WIN32
constexpr const char* TEST_PROGRAM = "test_platform.exe";
#else
constexpr const char* TEST_PROGRAM = "test_platform";
#endif

TEST(ExeDir, IsTheFolderOfTheRunningTest) {
  const Path dir = exe_dir();
  ASSERT_TRUE(dir.is_absolute()) << dir;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / TEST_PROGRAM)) << dir;
}

TEST(ListDrives, RootsInOrderWithoutRepeats) {
  const std::vector<std::string> drives = list_drives();
  ASSERT_FALSE(drives.empty());
  EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
  EXPECT_EQ(std::adjacent_find(drives.begin(), drives.end()), drives.end());
}

}  // namespace
}  // namespace bc::platform
