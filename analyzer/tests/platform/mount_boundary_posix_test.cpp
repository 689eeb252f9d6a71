/*
 * Tells whether a folder begins another mount. When the first flag is set the second decides
 * alone, so a btrfs subvolume stays inside despite its different device; otherwise the third, a
 * different device, decides.
 */
#include "platform/posix/mount_boundary.hpp"

#include <gtest/gtest.h>

namespace bc::platform {
namespace {

TEST(MountBoundary, MarkDecidesWhereKnownDeviceWhereNot) {
  struct Case {
    const char* what;
    MountEvidence seen;
    bool other_mount;
  };
  const Case cases[] = {
      {"a plain folder", {true, false, false}, false},
      {"a btrfs subvolume", {true, false, true}, false},
      {"a bind mount", {true, true, false}, true},
      {"another file system", {true, true, true}, true},
      {"no mark, same device", {false, false, false}, false},
      {"no mark, another device", {false, false, true}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(begins_other_mount(c.seen), c.other_mount) << c.what;
}

}  // namespace
}  // namespace bc::platform
