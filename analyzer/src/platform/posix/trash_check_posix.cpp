#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/posix/mount_table.hpp"
#include "platform/posix/trash_check.hpp"

namespace bc::platform {
namespace {

constexpr unsigned int WANTED = STATX_TYPE | STATX_INO | STATX_NLINK | STATX_MNT_ID;

struct Seen {
  mode_t mode = 0;
  MountPlace place;
  std::uint64_t ino = 0;
  std::uint32_t links = 1;
  bool mount_root = false;  // where another mount begins, even one of the same device (a bind mount)
};

Seen seen_of(const struct statx& stx) {
  Seen seen;
  seen.mode = stx.stx_mode;
  seen.place.dev = static_cast<std::uint64_t>(makedev(stx.stx_dev_major, stx.stx_dev_minor));
  seen.place.mount_id = (stx.stx_mask & STATX_MNT_ID) != 0 ? stx.stx_mnt_id : 0;
  seen.ino = stx.stx_ino;
  seen.links = stx.stx_nlink;
  seen.mount_root = (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  return seen;
}

// The entry named name in dirfd itself, or the folder dirfd when name is empty.
int look_at(int dirfd, const char* name, Seen& out) {
  struct statx stx {};
  const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (*name == '\0' ? AT_EMPTY_PATH : 0);
  if (::statx(dirfd, name, flags, WANTED, &stx) != 0) return errno;
  out = seen_of(stx);
  return 0;
}

RemovalReport refused(RemovalOutcome outcome, std::string detail = {}) { return {outcome, std::move(detail)}; }

// Another mount than the drive's, where the kernel tells mounts apart; else another device.
bool off_the_drive(const Seen& seen, const MountPlace& drive) {
  if (seen.place.dev != drive.dev || seen.mount_root) return true;
  return seen.place.mount_id != 0 && drive.mount_id != 0 && seen.place.mount_id != drive.mount_id;
}

Path real_path_of(const Path& drive, const std::vector<NativeString>& steps) {
  std::error_code ec;
  Path real = std::filesystem::canonical(drive, ec);
  if (ec) real = drive;
  for (const NativeString& step : steps) real /= step;
  return real;
}

// A reach that ended before the entry, for this reason.
Reach stop(RemovalReport why) {
  Reach reach;
  reach.refusal = std::move(why);
  return reach;
}

}  // namespace

std::string errno_text(int error) {
  switch (error) {
    case ENOENT:
      return "нет такого файла или папки";
    case EACCES:
    case EPERM:
      return "нет прав";
    case EROFS:
      return "раздел только для чтения";
    case EBUSY:
    case ETXTBSY:
      return "занят";
    case ENOSPC:
    case EDQUOT:
      return "нет места на диске";
    case EIO:
      return "ошибка ввода-вывода";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    case ENOTEMPTY:
      return "папка не пуста";
    case EXDEV:
      return "другой раздел";
    case ELOOP:
      return "слишком много ссылок";
    default:
      return "ошибка системы " + std::to_string(error);
  }
}

RemovalReport report_errno(int error) {
  switch (error) {
    case ENOENT:
      return refused(RemovalOutcome::NotFound, errno_text(error));
    case EACCES:
    case EPERM:
    case EROFS:
      return refused(RemovalOutcome::AccessDenied, errno_text(error));
    case EBUSY:
    case ETXTBSY:
      return refused(RemovalOutcome::InUse, errno_text(error));
    default:
      return refused(RemovalOutcome::Failed, errno_text(error));
  }
}

std::optional<MountPlace> place_of(int fd) {
  Seen seen;
  if (look_at(fd, "", seen) != 0) return std::nullopt;
  return seen.place;
}

Reach reach_entry(const RemovalTarget& target) {
  Reach reach;
  if (!path_starts_with(target.path, target.drive)) return stop(refused(RemovalOutcome::OtherDevice));
  // A name no folder can hold (a NUL read from a file, a step up) names nothing there.
  const std::optional<std::vector<NativeString>> steps = steps_below(target.drive, target.path);
  if (!steps) return stop(refused(RemovalOutcome::NotFound));
  if (steps->empty()) return stop(refused(RemovalOutcome::Failed, "это сам диск"));

  ReachedEntry& entry = reach.entry;
  entry.drive = UniqueFd(::open(target.drive.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!entry.drive.valid()) return stop(refused(RemovalOutcome::Failed, errno_text(errno)));
  Seen drive;
  if (const int error = look_at(entry.drive.get(), "", drive))
    return stop(refused(RemovalOutcome::Failed, errno_text(error)));
  entry.place = drive.place;

  // Each folder above the entry is opened from the one before it, as itself:
  // O_NOFOLLOW refuses a link, and the folder's own mount gives a mount away.
  int folder = entry.drive.get();
  UniqueFd held;
  for (std::size_t i = 0; i + 1 < steps->size(); ++i) {
    UniqueFd next(::openat(folder, (*steps)[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
      if (errno == ENOENT) return stop(refused(RemovalOutcome::NotFound));
      if (errno == ELOOP || errno == ENOTDIR) return stop(refused(RemovalOutcome::PathChanged));
      return stop(report_errno(errno));
    }
    Seen seen;
    if (const int error = look_at(next.get(), "", seen)) return stop(report_errno(error));
    if (!S_ISDIR(seen.mode) || off_the_drive(seen, entry.place)) return stop(refused(RemovalOutcome::PathChanged));
    held = std::move(next);
    folder = held.get();
  }
  entry.parent = held.valid() ? std::move(held) : UniqueFd(::dup(entry.drive.get()));
  if (!entry.parent.valid()) return stop(report_errno(errno));
  entry.name = steps->back();

  Seen seen;
  if (const int error = look_at(entry.parent.get(), entry.name.c_str(), seen)) return stop(report_errno(error));
  // A link is never a folder here, whatever it points at.
  if (S_ISDIR(seen.mode) != target.is_dir) return stop(refused(RemovalOutcome::Replaced));
  if (off_the_drive(seen, entry.place)) return stop(refused(RemovalOutcome::OtherDevice));
  entry.identity = {seen.place.dev, seen.ino};
  entry.is_dir = S_ISDIR(seen.mode);
  entry.is_link = S_ISLNK(seen.mode);
  entry.links = entry.is_dir ? 1 : seen.links;
  entry.real_path = real_path_of(target.drive, *steps);
  // Moving or removing a folder would carry a mount below it along or empty it.
  if (entry.is_dir && has_mount_below(entry.real_path.native(), current_mounts())) {
    return stop(refused(RemovalOutcome::OtherDevice));
  }
  return reach;
}

Reach reach_chosen_entry(const RemovalTarget& target) {
  if (!target.identity) return stop(refused(RemovalOutcome::Replaced));
  Reach reach = reach_entry(target);
  if (!reach.refusal && reach.entry.identity != *target.identity) reach.refusal = refused(RemovalOutcome::Replaced);
  return reach;
}

}  // namespace bc::platform
