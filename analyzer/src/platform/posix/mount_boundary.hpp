#pragma once
// Whether a folder below the scan root is where another mount begins.

namespace bc::platform {

struct MountEvidence {
  bool mount_root_known = false;  // the kernel marks mount roots (statx tells it has the mark)
  bool mount_root = false;        // marked as one
  bool other_device = false;      // another device number than the scan root's
};

// A marked mount root is one, even on the root's device (a bind mount); where
// roots are marked, another device alone is no mount (a btrfs subvolume). Where
// the kernel cannot tell, only another device gives a mount away.
bool begins_other_mount(const MountEvidence& seen);

}  // namespace bc::platform
