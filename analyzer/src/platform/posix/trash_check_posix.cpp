#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/posix/mount_table.hpp"
#include "platform/posix/trash_check.hpp"

namespace bc::platform {
namespace {

struct Found {
  mode_t mode = 0;
  std::uint64_t dev = 0;
  std::uint64_t ino = 0;
  bool mount_root = false;  // where another mount begins, even one of the same device (a bind mount)
};

int look_at(const Path& path, int flags, Found& out) {
  struct statx stx {};
  if (::statx(AT_FDCWD, path.c_str(), flags | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_INO, &stx) != 0) return errno;
  out.mode = stx.stx_mode;
  out.dev = static_cast<std::uint64_t>(makedev(stx.stx_dev_major, stx.stx_dev_minor));
  out.ino = stx.stx_ino;
  out.mount_root = (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  return 0;
}

RemovalReport refused(RemovalOutcome outcome, std::string detail = {}) { return {outcome, std::move(detail)}; }

}  // namespace

RemovalReport report_errno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return refused(RemovalOutcome::NotFound, std::strerror(error));
    case EACCES:
    case EPERM:
      return refused(RemovalOutcome::AccessDenied, std::strerror(error));
    case EBUSY:
      return refused(RemovalOutcome::InUse, std::strerror(error));
    default:
      return refused(RemovalOutcome::Failed, std::strerror(error));
  }
}

EntryCheck check_entry(const RemovalTarget& target) {
  Found entry;
  if (const int error = look_at(target.path, AT_SYMLINK_NOFOLLOW, entry)) return {report_errno(error)};
  // A link is never a folder here, whatever it points at.
  if (S_ISDIR(entry.mode) != target.is_dir) return {refused(RemovalOutcome::KindChanged)};
  Found drive;
  if (const int error = look_at(target.drive, 0, drive)) return {refused(RemovalOutcome::Failed, std::strerror(error))};
  if (entry.dev == drive.dev && entry.ino == drive.ino) return {refused(RemovalOutcome::Failed, "это сам диск")};
  if (entry.dev != drive.dev || entry.mount_root) return {refused(RemovalOutcome::OtherDevice)};
  // Moving or removing a folder would carry a mount below it along or empty it.
  // The mount table names real paths: a link among the ancestors must not hide one.
  if (target.is_dir) {
    std::error_code ec;
    const Path real = std::filesystem::canonical(target.path, ec);
    if (ec) return {refused(RemovalOutcome::Failed, ec.message())};
    if (has_mount_below(real.native(), current_mounts())) return {refused(RemovalOutcome::OtherDevice)};
  }
  return {std::nullopt, entry.dev, entry.ino};
}

}  // namespace bc::platform
