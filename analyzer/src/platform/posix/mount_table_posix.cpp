/*
 * Reads the kernel's mount list afresh on each call, as one text, and leaves its parsing to
 * parse_mountinfo.
 */
#include <fstream>
#include <iterator>
#include <string>

#include "platform/posix/mount_table.hpp"

namespace bc::platform {

std::vector<MountEntry> current_mounts() {
  std::ifstream in("/proc/self/mountinfo", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse_mountinfo(text);
}

}  // namespace bc::platform
