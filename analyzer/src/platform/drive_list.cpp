/*
 * Turns raw system text into drive roots along two separate paths. A Windows buffer is split at
 * its zero units. Mountinfo text is first parsed into entries, which are then filtered by file
 * system type and by a caller's folder check, or searched for the mount that holds a path or lies
 * below one. Nothing here asks the system itself, and no state is kept between calls.
 */
#include "platform/drive_list.hpp"

#include <algorithm>
#include <array>

#include "platform/paths.hpp"
#include "platform/utf8.hpp"

namespace bc::platform {
namespace {

// Drive texts are taken unit by unit: a surrogate on its own shows as "?".
void append_unit(std::string& out, char16_t unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) {
    out += '?';
  } else {
    append_utf8(out, unit);
  }
}

bool is_octal(char c) { return c >= '0' && c <= '7'; }

// The kernel writes blanks, tabs, newlines and backslashes in paths as \ooo.
std::string decode_octal_escapes(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Needs three octal digits after the backslash; anything else is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size() && is_octal(field[i + 1]) && is_octal(field[i + 2]) &&
        is_octal(field[i + 3])) {
      // For \040 this gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
      const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
      // Three octal digits reach 511, so \400 and above fit no byte and stay literal.
      if (value <= 0xFF) {
        out += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// Runs of blanks yield no empty fields. The views point into line's text, which must outlive them.
std::vector<std::string_view> split_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos == line.size()) break;
    const std::size_t end = std::min(line.find(' ', pos), line.size());
    fields.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

}  // namespace

std::vector<std::string> drives_from_buffer(std::u16string_view buffer, std::uint32_t result) {
  std::vector<std::string> drives;
  // A result above the buffer size is the room needed, not a count of units written, so the
  // buffer's content is ignored then.
  if (result != 0 && result <= DRIVE_BUFFER_UNITS) {
    const std::u16string_view used = buffer.substr(0, std::min<std::size_t>(result, buffer.size()));
    std::string current;
    for (char16_t unit : used) {
      if (unit != 0) {
        append_unit(current, unit);
      } else if (!current.empty()) {
        // Reached only at a zero unit, so a root cut off before its terminator is dropped; the
        // empty check skips the extra zero that ends the list.
        drives.push_back(std::move(current));
        current.clear();
      }
    }
  }
  if (drives.empty()) drives.emplace_back("C:\\");
  return drives;
}

std::vector<MountEntry> parse_mountinfo(std::string_view text) {
  std::vector<MountEntry> mounts;
  while (!text.empty()) {
    const std::size_t eol = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, eol);
    // Clamped because a last line without a newline has eol at the end of the text already.
    text.remove_prefix(std::min(eol + 1, text.size()));

    // id parent major:minor root mount-point options [optional...] - fs-type source super-options
    const std::vector<std::string_view> fields = split_fields(line);
    if (fields.size() < 7) continue;
    // Optional fields vary in number, so the separator is searched for from the first place it can
    // stand; a mount point named "-" in field 4 can't be mistaken for it.
    std::size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    // The type follows the dash, so a line ending at the dash is skipped too.
    if (dash + 1 >= fields.size()) continue;
    mounts.push_back({decode_octal_escapes(fields[4]), decode_octal_escapes(fields[dash + 1])});
  }
  return mounts;
}

bool is_network_fs(std::string_view fs_type) {
  static constexpr std::array<std::string_view, 13> network = {
      "nfs", "nfs4",      "cifs",       "smb3",        "smbfs",          "9p",   "ceph",
      "afs", "glusterfs", "fuse.sshfs", "fuse.rclone", "fuse.glusterfs", "davfs"};
  return std::find(network.begin(), network.end(), fs_type) != network.end();
}

bool is_pseudo_or_remote_fs(std::string_view fs_type) {
  static constexpr std::array<std::string_view, 27> skipped = {
      // kernel views
      "proc", "sysfs", "cgroup", "cgroup2", "devtmpfs", "devpts", "securityfs", "pstore", "bpf", "tracefs", "debugfs",
      "mqueue", "hugetlbfs", "configfs", "fusectl", "autofs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs",
      "selinuxfs", "fuse.lxcfs", "fuse.gvfsd-fuse", "fuse.portal",
      // memory
      "tmpfs", "ramfs",
      // read-only package images (snaps): one loop mount per package version
      "squashfs"};
  return is_network_fs(fs_type) || std::find(skipped.begin(), skipped.end(), fs_type) != skipped.end();
}

std::optional<MountEntry> mount_holding(const std::string& path, const std::vector<MountEntry>& mounts) {
  const MountEntry* best = nullptr;
  for (const MountEntry& mount : mounts) {
    if (!path_starts_with(Path(path), Path(mount.mount_point))) continue;
    // The longest mount point is the deepest one; >= lets a later mount on the same point replace
    // the earlier one.
    if (!best || mount.mount_point.size() >= best->mount_point.size()) best = &mount;
  }
  if (!best) return std::nullopt;
  return *best;
}

bool has_mount_below(const std::string& folder, const std::vector<MountEntry>& mounts) {
  return std::any_of(mounts.begin(), mounts.end(), [&](const MountEntry& mount) {
    // The second test excludes a mount on folder itself.
    return path_starts_with(Path(mount.mount_point), Path(folder)) &&
           !path_equal(Path(mount.mount_point), Path(folder));
  });
}

std::vector<std::string> drives_from_mounts(const std::vector<MountEntry>& mounts,
                                            const std::function<bool(const std::string&)>& is_folder) {
  std::vector<std::string> points;
  for (const MountEntry& m : mounts) {
    if (is_pseudo_or_remote_fs(m.fs_type)) continue;
    // Mounts stacked on one point are listed once.
    if (std::find(points.begin(), points.end(), m.mount_point) != points.end()) continue;
    // is_folder comes last, so it is never called for a mount the type filter has dropped, network
    // shares included.
    if (!m.mount_point.starts_with('/') || !is_folder(m.mount_point)) continue;
    points.push_back(m.mount_point);
  }
  // "/" is a prefix of every other mount point, so plain byte order puts it first.
  std::sort(points.begin(), points.end());
  // Also covers an empty or wholly malformed mountinfo text.
  if (points.empty()) points.emplace_back("/");
  return points;
}

}  // namespace bc::platform
