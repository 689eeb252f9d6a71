#pragma once
// Turning the system's raw drive lists into drive root texts. Pure, so that both
// the Win32 and the POSIX rules are tested on every platform.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc::platform {

// Units GetLogicalDriveStringsW is given room for.
inline constexpr std::uint32_t DRIVE_BUFFER_UNITS = 256;

// The drive roots in a GetLogicalDriveStringsW buffer, given the call's result
// (units written, or the size needed when the buffer was too small, 0 on failure).
// A zero unit ends a root; a surrogate unit becomes "?". Never empty: "C:\" stands in.
std::vector<std::string> drives_from_buffer(std::u16string_view buffer, std::uint32_t result);

// One line of /proc/self/mountinfo, as far as the drive list needs it.
struct MountEntry {
  std::string mount_point;  // octal escapes (\040 for a blank...) decoded
  std::string fs_type;
};

// Every well-formed line of a mountinfo text; malformed lines are left out.
std::vector<MountEntry> parse_mountinfo(std::string_view text);

// True for file systems that hold no local disk's files: kernel views (proc,
// sysfs, cgroup...), memory file systems, snap images and network shares.
bool is_pseudo_or_remote_fs(std::string_view fs_type);

// True for network shares (nfs, cifs, sshfs...).
bool is_network_fs(std::string_view fs_type);

// The deepest mount whose point holds path (an absolute path without links);
// of mounts stacked on one point the last. None when no mount point is above it.
std::optional<MountEntry> mount_holding(const std::string& path, const std::vector<MountEntry>& mounts);

// True when some mount point lies strictly below folder.
bool has_mount_below(const std::string& folder, const std::vector<MountEntry>& mounts);

// Mount points of real local file systems, each once, "/" first and then by path.
// is_folder weeds out bind-mounted files (a container's /etc/hosts). Never empty:
// "/" stands in.
std::vector<std::string> drives_from_mounts(const std::vector<MountEntry>& mounts,
                                            const std::function<bool(const std::string&)>& is_folder);

}  // namespace bc::platform
