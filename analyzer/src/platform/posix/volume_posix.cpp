#include <sys/statvfs.h>

#include <system_error>

#include "platform/drive_list.hpp"
#include "platform/posix/mount_table.hpp"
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
  const std::optional<MountEntry> best = mount_holding(where.native(), current_mounts());
  if (!best || is_pseudo_or_remote_fs(best->fs_type)) return std::nullopt;
  return best->fs_type;
}

// A mounted volume's bytes are read through its file system here, never raw.
std::optional<Path> volume_device_path(const Path&) { return std::nullopt; }

}  // namespace bc::platform
