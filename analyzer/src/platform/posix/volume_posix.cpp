#include <sys/statvfs.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/drive_list.hpp"
#include "platform/volume.hpp"

namespace bc::platform {

std::optional<VolumeFigures> query_volume(const Path& root) {
  // A root that does not exist (any more) still lies on the volume of its
  // nearest existing ancestor, as a drive prefix would on Windows.
  Path probe = root;
  for (;;) {
    struct statvfs st {};
    if (::statvfs(probe.c_str(), &st) == 0) {
      const auto frsize = static_cast<std::uint64_t>(st.f_frsize);
      return VolumeFigures{static_cast<std::uint64_t>(st.f_blocks) * frsize,
                           static_cast<std::uint64_t>(st.f_bfree) * frsize};
    }
    auto parent = parent_of(probe);
    if (!parent || parent->empty()) return std::nullopt;
    probe = *parent;
  }
}

std::optional<std::string> volume_file_system(const Path& root) {
  std::error_code ec;
  Path where = std::filesystem::weakly_canonical(root, ec);
  if (ec) where = std::filesystem::absolute(root, ec);
  if (ec) return std::nullopt;
  std::ifstream in("/proc/self/mountinfo", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The deepest mount point above root; of mounts stacked on one point the last is seen.
  std::optional<MountEntry> best;
  for (MountEntry& mount : parse_mountinfo(text)) {
    if (!path_starts_with(where, Path(mount.mount_point))) continue;
    if (!best || mount.mount_point.size() >= best->mount_point.size()) best = std::move(mount);
  }
  if (!best || is_pseudo_or_remote_fs(best->fs_type)) return std::nullopt;
  return best->fs_type;
}

// A mounted volume's bytes are read through its file system here, never raw.
std::optional<Path> volume_device_path(const Path&) { return std::nullopt; }

}  // namespace bc::platform
