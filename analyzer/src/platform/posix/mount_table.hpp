#pragma once
// The mounts this process sees, as the kernel lists them now.
#include <vector>

#include "platform/drive_list.hpp"

namespace bc::platform {

// Every mount of /proc/self/mountinfo; empty when it cannot be read.
std::vector<MountEntry> current_mounts();

}  // namespace bc::platform
