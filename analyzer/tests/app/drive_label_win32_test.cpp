/*
 * On Windows, drive_label shortens a path to its letter and colon, and can_go_up is true only for
 * folders below the given drive's root.
 */
#include <gtest/gtest.h>

#include "app/app.hpp"

namespace bc {
namespace {

TEST(DriveLabelWin32, TheDriveComponent) {
  EXPECT_EQ(drive_label(L"C:\\"), "C:");
  EXPECT_EQ(drive_label(L"D:\\Data\\Projects"), "D:");
  EXPECT_EQ(drive_label(L"Z:"), "Z:");
}

TEST(CanGoUpWin32, DriveRoots) {
  EXPECT_FALSE(can_go_up(L"C:\\", L"C:\\"));
  EXPECT_TRUE(can_go_up(L"C:\\Windows", L"C:\\"));
  EXPECT_TRUE(can_go_up(L"C:/Windows/System32", L"C:\\"));
  EXPECT_FALSE(can_go_up(L"D:\\Data", L"C:\\"));
}

}  // namespace
}  // namespace bc
