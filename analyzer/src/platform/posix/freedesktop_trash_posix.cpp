/*
 * Picks a trash folder for an entry that was already reached by descriptor, then moves the entry
 * there by rename alone. choose_trash only looks: it tries the home trash, then one at the top of
 * the entry's mount, and hands back a TrashFolder. move_into_trash takes that folder, makes what
 * is missing, writes the info file, renames the entry under the same name and checks what arrived.
 * Both halves compare mounts through same_mount, because a rename cannot cross from one mount to
 * another.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/posix/freedesktop_trash.hpp"
#include "platform/posix/mount_table.hpp"

namespace bc::platform {
namespace {

constexpr std::string_view INFO_SUFFIX = ".trashinfo";
constexpr std::size_t NAME_LIMIT = 255;
constexpr unsigned MAX_ATTEMPTS = 10000;
constexpr int DIR_FLAGS = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

RemovalReport refused(RemovalOutcome outcome, std::string detail = {}) { return {outcome, std::move(detail)}; }

// Only absolute values count: a relative XDG_DATA_HOME falls through to HOME. With neither usable,
// choose_trash goes straight to the mount's top.
std::optional<Path> data_home() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return Path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home == '/') return Path(home) / ".local/share";
  return std::nullopt;
}

std::string uid_text() { return std::to_string(::getuid()); }

// Seen as the path names it, links followed: the home trash is the user's own setting.
std::optional<struct statx> look_at_path(const Path& path) {
  struct statx stx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_TYPE | STATX_MNT_ID, &stx) != 0) return std::nullopt;
  return stx;
}

// Describes the name itself, so a link shows up as a link and owned_folder turns it down.
std::optional<struct statx> look_at_name(int dirfd, const char* name) {
  struct statx stx {};
  if (::statx(dirfd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_UID | STATX_INO | STATX_MNT_ID,
              &stx) != 0) {
    return std::nullopt;
  }
  return stx;
}

// The mask tells whether the kernel filled in the mount id; 0 then stands for unknown, which
// same_mount relies on.
MountPlace place_in(const struct statx& stx) {
  return {static_cast<std::uint64_t>(makedev(stx.stx_dev_major, stx.stx_dev_minor)),
          (stx.stx_mask & STATX_MNT_ID) != 0 ? stx.stx_mnt_id : 0};
}

// The device must match; ids decide only when both are known. On one device, ids 31 and 40 differ
// (a bind mount), while 31 and 0 pass as the same.
bool same_mount(const MountPlace& a, const MountPlace& b) {
  return a.dev == b.dev && (a.mount_id == 0 || b.mount_id == 0 || a.mount_id == b.mount_id);
}

// Adding a name to a folder takes both write and search permission, so the two are asked for
// together.
bool writable(int dirfd, const char* name) { return ::faccessat(dirfd, name, W_OK | X_OK, AT_EACCESS) == 0; }

bool writable_path(const Path& path) { return ::access(path.c_str(), W_OK | X_OK) == 0; }

// The nearest folder at or above path that exists, where the trash would be made.
std::optional<Path> nearest_existing(Path path) {
  // Drops the last component on each turn: with only /home/u present, /home/u/.local/share/Trash
  // gives /home/u. The root has no relative part, which ends the loop.
  for (;;) {
    if (look_at_path(path)) return path;
    if (!path.has_relative_path()) return std::nullopt;
    path = path.parent_path();
  }
}

// A trash folder that exists is used when its own folders can take the entry;
// one that does not, when it can be made.
bool usable_home_trash(const Path& trash, const MountPlace& place) {
  const std::optional<Path> existing = nearest_existing(trash);
  if (!existing) return false;
  const std::optional<struct statx> seen = look_at_path(*existing);
  if (!seen || !same_mount(place_in(*seen), place)) return false;
  // The trash is still to be made, so what counts is whether its first missing folder can be
  // created here.
  if (*existing != trash) return writable_path(*existing);
  for (const char* inner : {"files", "info"}) {
    const Path folder = trash / inner;
    // A missing files or info folder would be created inside the trash, so the trash's own
    // permissions are checked in its place.
    if (look_at_path(folder) ? !writable_path(folder) : !writable_path(trash)) return false;
  }
  return true;
}

bool owned_folder(const struct statx& stx) { return S_ISDIR(stx.stx_mode) && stx.stx_uid == ::getuid(); }

// Where the trash folder at the top of the drive's mount is, or would be made.
std::optional<TrashFolder> top_trash(int top_fd, const Path& top, const MountPlace& place) {
  const std::string uid = uid_text();
  // A shared .Trash is used only as the freedesktop trash rules allow: a real folder with the sticky bit.
  if (const std::optional<struct statx> shared = look_at_name(top_fd, ".Trash");
      shared && S_ISDIR(shared->stx_mode) && (shared->stx_mode & S_ISVTX) != 0) {
    const UniqueFd shared_fd(::openat(top_fd, ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (shared_fd.valid()) {
      // Inside a shared .Trash each user has a folder named by uid. If ours is absent, .Trash
      // itself must let us create it.
      const std::optional<struct statx> own = look_at_name(shared_fd.get(), uid.c_str());
      const bool usable =
          own ? owned_folder(*own) && same_mount(place_in(*own), place) && writable(shared_fd.get(), uid.c_str())
              : writable(shared_fd.get(), ".");
      if (usable) return TrashFolder{top / ".Trash" / uid, false, top};
    }
  }
  // Reached also when a shared .Trash exists but cannot be used; for uid 1000 the name is
  // .Trash-1000.
  const std::string own_name = ".Trash-" + uid;
  const std::optional<struct statx> own = look_at_name(top_fd, own_name.c_str());
  const bool usable =
      own ? owned_folder(*own) && same_mount(place_in(*own), place) && writable(top_fd, own_name.c_str())
          : writable(top_fd, ".");
  if (!usable) return std::nullopt;
  return TrashFolder{top / own_name, false, top};
}

// The folder named name in dirfd, made when missing, opened as itself.
UniqueFd made_folder(int dirfd, const char* name) {
  // EEXIST is no failure: the folder may be there already, and the open that follows rejects a
  // link or a plain file of that name.
  if (::mkdirat(dirfd, name, 0700) != 0 && errno != EEXIST) return UniqueFd();
  return UniqueFd(::openat(dirfd, name, DIR_FLAGS));
}

UniqueFd opened_trash(const TrashFolder& folder) {
  if (folder.home) {
    std::error_code ec;
    // The error is not examined because the open below fails if the parent is still missing.
    std::filesystem::create_directories(folder.path.parent_path(), ec);
    const UniqueFd parent(::open(folder.path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!parent.valid()) return UniqueFd();
    return made_folder(parent.get(), folder.path.filename().c_str());
  }
  const UniqueFd top(::open(folder.top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!top.valid()) return UniqueFd();
  const Path below = folder.path.lexically_relative(folder.top);
  int at = top.get();
  UniqueFd held;
  for (const Path& step : below) {
    UniqueFd next = made_folder(at, step.c_str());
    if (!next.valid()) return UniqueFd();
    // The next folder is opened before held is overwritten, since at only borrows the descriptor
    // held owns.
    held = std::move(next);
    at = held.get();
  }
  return held;
}

std::string local_time_text(std::time_t when) {
  std::tm parts{};
  ::localtime_r(&when, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  return text;
}

// A write may take only part of the text, so the part written is cut off the front and the rest
// tried again.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Returns 0 or the errno value, not -1. With RENAME_NOREPLACE a taken name comes back as EEXIST,
// and move_into_trash then tries another.
int rename_no_replace(int from_dir, const char* from, int to_dir, const char* to) {
  if (::renameat2(from_dir, from, to_dir, to, RENAME_NOREPLACE) == 0) return 0;
  // File systems that cannot promise it: the name was seen free just before.
  if (errno != EINVAL) return errno;
  return ::renameat(from_dir, from, to_dir, to) == 0 ? 0 : errno;
}

}  // namespace

std::string escape_trash_path(std::string_view path) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    // Where char is signed, bytes from 0x80 up would be negative and index outside HEX. As
    // unsigned, 0xD0 gives digits 13 and 0, so %D0.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += HEX[byte >> 4];
      out += HEX[byte & 0xF];
    }
  }
  return out;
}

std::string trash_info_text(std::string_view original_path, std::time_t when) {
  // Escaping writes a newline in a name as %0A, so the path cannot spill into another line of the
  // info file.
  return "[Trash Info]\nPath=" + escape_trash_path(original_path) + "\nDeletionDate=" + local_time_text(when) + "\n";
}

std::string trashed_name(std::string_view name, unsigned attempt) {
  const std::string suffix = attempt <= 1 ? std::string() : "." + std::to_string(attempt);
  // Room is left for both suffixes: 255 - 10 = 245 bytes on the first try, 243 on the second,
  // which adds ".2". A 300-byte name of two-byte letters is cut at 245, in mid-letter, and steps
  // back to 244.
  const std::size_t room = NAME_LIMIT - INFO_SUFFIX.size() - suffix.size();
  std::size_t keep = std::min(name.size(), room);
  // Never half a UTF-8 character.
  while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return std::string(name.substr(0, keep)) + suffix;
}

TrashChoice choose_trash(const ReachedEntry& entry) {
  if (const std::optional<Path> data = data_home()) {
    const Path trash = *data / "Trash";
    if (usable_home_trash(trash, entry.place)) return {TrashFolder{trash, true, {}}, BinRefusal::None};
  }
  // Else the trash at the top of the mount the entry is on.
  const std::vector<MountEntry> mounts = current_mounts();
  if (const std::optional<MountEntry> mount = mount_holding(entry.real_path.native(), mounts)) {
    const Path top(mount->mount_point);
    const UniqueFd top_fd(::open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const std::optional<MountPlace> place = top_fd.valid() ? place_of(top_fd.get()) : std::nullopt;
    // The mount was found by path text, so the folder actually opened is compared with the entry's
    // own mount before it is used.
    if (place && same_mount(*place, entry.place)) {
      if (std::optional<TrashFolder> folder = top_trash(top_fd.get(), top, entry.place)) {
        return {std::move(folder), BinRefusal::None};
      }
    }
    // Asked only after the top trash failed, so a network mount with a usable trash still
    // recycles.
    if (is_network_fs(mount->fs_type)) return {std::nullopt, BinRefusal::NetworkPath};
  }
  return {std::nullopt, BinRefusal::NoBin};
}

RemovalReport move_into_trash(const ReachedEntry& entry, const TrashFolder& folder) {
  const UniqueFd trash = opened_trash(folder);
  if (!trash.valid()) return refused(RemovalOutcome::NotRecyclable, errno_text(errno));
  const UniqueFd files = made_folder(trash.get(), "files");
  const UniqueFd info = made_folder(trash.get(), "info");
  if (!files.valid() || !info.valid()) return refused(RemovalOutcome::NotRecyclable, errno_text(errno));
  // A move across mounts would be a copy: never made.
  const std::optional<MountPlace> files_place = place_of(files.get());
  if (!files_place || !same_mount(*files_place, entry.place)) return refused(RemovalOutcome::NotRecyclable);

  // For a mount topped at /mnt/d, the entry /mnt/d/a/b.txt is recorded as a/b.txt.
  const Path original = folder.home ? entry.real_path : entry.real_path.lexically_relative(folder.top);
  const std::string text = trash_info_text(original.native(), std::time(nullptr));
  for (unsigned attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
    const std::string name = trashed_name(entry.name, attempt);
    const std::string info_name = name + std::string(INFO_SUFFIX);
    // The info file comes first and claims the name: O_EXCL, as the trash's rules ask.
    UniqueFd info_file(
        ::openat(info.get(), info_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!info_file.valid()) {
      // Another trashed entry holds this name, so the next attempt number is tried.
      if (errno == EEXIST) continue;
      return report_errno(errno);
    }
    const auto forget_info = [&] { ::unlinkat(info.get(), info_name.c_str(), 0); };
    const bool written = write_all(info_file.get(), text);
    info_file.reset();
    if (!written) {
      // Saved first, because the unlink in forget_info may overwrite errno.
      const int error = errno;
      forget_info();
      return report_errno(error);
    }
    if (const int error = rename_no_replace(entry.parent.get(), entry.name.c_str(), files.get(), name.c_str())) {
      // The record goes before any retry or return, or it would describe an entry that is not in
      // the trash.
      forget_info();
      if (error == EEXIST || error == ENOTEMPTY) continue;
      // Still possible after the mount check above, which lets unknown mount ids through.
      if (error == EXDEV) return refused(RemovalOutcome::NotRecyclable, errno_text(error));
      return report_errno(error);
    }
    // What arrived must be what was checked: anything swapped in since goes back.
    const std::optional<struct statx> moved = look_at_name(files.get(), name.c_str());
    // A rename keeps the inode number, so device and inode still identify the entry. A failed look
    // counts as a mismatch.
    if (moved && EntryIdentity{place_in(*moved).dev, moved->stx_ino} == entry.identity) {
      return {RemovalOutcome::Recycled, {}};
    }
    // The info file is dropped only once the entry is back; if it stays in the trash, its record
    // stays too.
    if (rename_no_replace(files.get(), name.c_str(), entry.parent.get(), entry.name.c_str()) == 0) forget_info();
    return refused(RemovalOutcome::Replaced);
  }
  return refused(RemovalOutcome::NotRecyclable, "в корзине нет свободного имени");
}

}  // namespace bc::platform
