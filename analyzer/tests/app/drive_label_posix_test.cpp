#include <gtest/gtest.h>

#include "app/app.hpp"

namespace bc {
namespace {

// A POSIX drive is a mount point: its label is its own path.
TEST(DriveLabelPosix, TheMountPointItself) {
  EXPECT_EQ(drive_label("/"), "/");
  EXPECT_EQ(drive_label("/home"), "/home");
  EXPECT_EQ(drive_label("/media/usb stick"), "/media/usb stick");
  EXPECT_EQ(drive_label("/mnt/\xff"), "/mnt/\xEF\xBF\xBD");  // shown lossily
}

TEST(CanGoUpPosix, BelowTheRootMount) {
  EXPECT_TRUE(can_go_up("/home", "/"));
  EXPECT_FALSE(can_go_up("/", "/"));
  EXPECT_TRUE(can_go_up("/home/u", "/home"));
}

}  // namespace
}  // namespace bc
