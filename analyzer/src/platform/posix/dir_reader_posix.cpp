/*
 * Opens folders by descriptor, lists their entries with sizes, and keeps a walk on the mount it
 * began on. open_root sets the device that open_child hands down and compares against, and
 * read_dir lists an open handle. A handle can be parked to free its descriptor; it keeps its
 * device and inode numbers, and unpark or reopen accept a folder in its place only when both
 * match.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/dir_reader.hpp"
#include "platform/posix/listed_entry.hpp"
#include "platform/posix/mount_boundary.hpp"

namespace bc::platform {

static_assert(sizeof(off_t) == 8 && sizeof(ino_t) == 8, "build with _FILE_OFFSET_BITS=64 (CMakeLists.txt)");

// Only the descriptor goes. The device and inode numbers stay, as unpark and reopen need them, and
// the -1 makes a second release do nothing.
void release(DirHandle& dir) {
  if (dir.fd >= 0) {
    ::close(dir.fd);
    dir.fd = -1;
  }
}

namespace {

// O_DIRECTORY makes opening anything but a folder fail. O_NOFOLLOW is left out because open_root
// may follow a link; open_child and reopen add it.
constexpr int DIR_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;

// Asks the open descriptor rather than a name, so the numbers belong to the folder actually held
// even if its name now leads elsewhere.
bool identify(DirHandle& dir) {
  struct stat st {};
  if (::fstat(dir.fd, &st) != 0) return false;
  dir.dev = static_cast<std::uint64_t>(st.st_dev);
  dir.ino = static_cast<std::uint64_t>(st.st_ino);
  return true;
}

// What a folder is before it is entered.
struct Facts {
  mode_t mode = 0;
  std::uint64_t dev = 0;
  std::uint64_t ino = 0;
  // False when the kernel did not report on mount roots; mount_root then says nothing and the
  // device number decides.
  bool mount_root_known = false;
  bool mount_root = false;
};

bool other_mount(const Facts& seen, std::uint64_t root_dev) {
  return begins_other_mount({seen.mount_root_known, seen.mount_root, seen.dev != root_dev});
}

// Describes name within dirfd, or dirfd itself when name is empty and flags holds AT_EMPTY_PATH.
// out is filled only on success.
bool look_at(int dirfd, const char* name, int flags, Facts& out) {
#ifdef STATX_ATTR_MOUNT_ROOT
  struct statx stx {};
  if (::statx(dirfd, name, flags, STATX_TYPE | STATX_INO, &stx) == 0) {
    out.mode = stx.stx_mode;
    // Put together the way st_dev is, so it can be compared with the numbers identify stores.
    out.dev = static_cast<std::uint64_t>(makedev(stx.stx_dev_major, stx.stx_dev_minor));
    out.ino = stx.stx_ino;
    // The mask tells which attributes were reported at all. Without it, a clear mount bit could
    // mean either no mount or no answer.
    out.mount_root_known = (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
    out.mount_root = (stx.stx_attributes_mask & stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return true;
  }
  // ENOSYS means the kernel has no statx, and fstatat answers instead. Other errors concern the
  // entry itself and are final.
  if (errno != ENOSYS) return false;
#endif
  struct stat st {};
  if (::fstatat(dirfd, name, &st, flags) != 0) return false;
  out.mode = st.st_mode;
  out.dev = static_cast<std::uint64_t>(st.st_dev);
  out.ino = static_cast<std::uint64_t>(st.st_ino);
  out.mount_root_known = false;
  out.mount_root = false;
  return true;
}

// The layout in which getdents64 writes its records. d_name is the start of a null-terminated name
// that runs on past the declared array, and d_reclen is the length of the whole record.
struct linux_dirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[1];
};

bool dot_or_dotdot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Sizes come from lstat (the logical length, and the blocks in use); no file is opened.
void add_entry(int dirfd, const char* name, unsigned char type, DirListing& out) {
  const std::size_t len = std::strlen(name);
  // A folder carries no size of its own here, so the type from the listing saves a call to
  // fstatat.
  if (type == DT_DIR) {
    out.add({name, len}, EntryKind::Dir, 0, 0);
    return;
  }
  struct stat st {};
  const bool known = ::fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (const auto e = listed_entry(type, known ? &st : nullptr, known ? 0 : errno)) {
    out.add({name, len}, e->kind, e->size, e->allocated);
  }
}

}  // namespace

// Turns the outcome of an lstat into an entry; st is null when the call failed, and error then
// holds its errno. The mode decides over type, so an entry listed as DT_UNKNOWN still becomes a
// folder or link. Whatever is neither, such as a socket, counts as a file.
std::optional<ListedEntry> listed_entry(unsigned char type, const struct stat* st, int error) {
  if (st == nullptr) {
    if (error == ENOENT) return std::nullopt;  // vanished while listed
    // Unreadable, whatever its type: counted with size 0, never entered.
    return ListedEntry{type == DT_LNK ? EntryKind::Link : EntryKind::File, 0, 0};
  }
  if (S_ISDIR(st->st_mode)) return ListedEntry{EntryKind::Dir, 0, 0};
  const auto size = st->st_size > 0 ? static_cast<std::uint64_t>(st->st_size) : 0;
  // st_blocks counts 512-byte units whatever the file system's block size.
  const auto allocated = st->st_blocks > 0 ? static_cast<std::uint64_t>(st->st_blocks) * 512 : 0;
  return ListedEntry{S_ISLNK(st->st_mode) ? EntryKind::Link : EntryKind::File, size, allocated};
}

// A reported mount root decides alone, in both directions. A bind mount of the same device is thus
// another mount, while a Btrfs subvolume, which has its own device number without being mounted,
// is not.
bool begins_other_mount(const MountEvidence& seen) {
  return seen.mount_root_known ? seen.mount_root : seen.other_device;
}

std::optional<ListedEntry> look_up_entry(const Path& path) {
  struct stat st {};
  if (::fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return listed_entry(DT_UNKNOWN, &st, 0);
  // Only these two errors show that nothing is there. After another one, such as EACCES, the entry
  // may well exist, so it is reported as a folder of size 0.
  if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
  return ListedEntry{EntryKind::Dir, 0};
}

OpenResult open_root(const Path& root, DirHandle& out) {
  release(out);
  // The root is entered even when it is itself a link.
  out.fd = ::open(root.c_str(), DIR_FLAGS);
  if (out.fd < 0 || !identify(out)) {
    release(out);
    return OpenResult::Failed;
  }
  // The reference for the whole walk: children copy it from their parent, so a folder at any depth
  // is compared with the root's device.
  out.root_dev = out.dev;
  return OpenResult::Opened;
}

// name goes to C calls through data(), so it must be followed by a null although it is a view.
OpenResult open_child(const DirHandle& parent, NativeStringView name, DirHandle& out) {
  release(out);
  // Looked at before opening: a mount point below the root is never entered (its
  // drive is scanned on its own), and an automount point must not be triggered.
  Facts seen;
  const bool known = look_at(parent.fd, name.data(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, seen);
  if (known) {
    if (!S_ISDIR(seen.mode)) return OpenResult::Failed;
    if (other_mount(seen, parent.root_dev)) return OpenResult::Foreign;
  }
  // O_NOFOLLOW makes the open fail if the folder was replaced by a link after it was looked at.
  out.fd = ::openat(parent.fd, name.data(), DIR_FLAGS | O_NOFOLLOW);
  if (out.fd < 0) return OpenResult::Failed;
  // When the look by name failed, the same facts are taken from the open descriptor, and the mount
  // test below is then the first one made.
  if (!known && !look_at(out.fd, "", AT_EMPTY_PATH, seen)) {
    release(out);
    return OpenResult::Failed;
  }
  out.dev = seen.dev;
  out.ino = seen.ino;
  out.root_dev = parent.root_dev;
  if (other_mount(seen, out.root_dev)) {
    release(out);
    return OpenResult::Foreign;
  }
  return OpenResult::Opened;
}

bool read_dir(DirHandle& dir, DirListing& out) {
  out.clear();
  if (dir.fd < 0) return false;
#ifdef SYS_getdents64
  // Each thread has its own buffer, so folders can be read in parallel without 64 KiB on every
  // stack. The alignment lets the records be read in place.
  alignas(linux_dirent64) static thread_local char buffer[64 * 1024];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, dir.fd, buffer, sizeof buffer);
    // An error after some entries still counts as success, with the part already listed; with none
    // it is a failure.
    if (n < 0) return !out.entries.empty();
    if (n == 0) return true;
    for (long pos = 0; pos < n;) {
      const auto* d = reinterpret_cast<const linux_dirent64*>(buffer + pos);
      // Records differ in length, so the next one is found by this one's own d_reclen.
      pos += d->d_reclen;
      if (!dot_or_dotdot(d->d_name)) add_entry(dir.fd, d->d_name, d->d_type, out);
    }
  }
#else
  // closedir also closes the descriptor it was given, so the stream gets a copy and dir stays
  // open.
  const int copy = ::dup(dir.fd);
  if (copy < 0) return false;
  DIR* stream = ::fdopendir(copy);
  if (!stream) {
    ::close(copy);
    return false;
  }
  while (const dirent* d = ::readdir(stream)) {
    if (!dot_or_dotdot(d->d_name)) add_entry(dir.fd, d->d_name, d->d_type, out);
  }
  ::closedir(stream);
  return true;
#endif
}

void park(DirHandle& dir) { release(dir); }

bool is_parked(const DirHandle& dir) { return dir.fd < 0; }

// Gets back to a parked parent through "..", which needs child to be open. If child was moved
// meanwhile, ".." is another folder, the numbers differ, and dir stays parked.
bool unpark(DirHandle& dir, const DirHandle& child) {
  DirHandle back;
  back.fd = ::openat(child.fd, "..", DIR_FLAGS);
  if (back.fd < 0 || !identify(back) || back.dev != dir.dev || back.ino != dir.ino) return false;
  // Moves the descriptor over and leaves -1 behind, so it has a single owner.
  dir.fd = std::exchange(back.fd, -1);
  return true;
}

// The way back down: opens name in parent again and accepts it only if it is the folder that was
// parked. As in open_child, name must be null-terminated.
bool reopen(DirHandle& dir, const DirHandle& parent, NativeStringView name) {
  DirHandle again;
  again.fd = ::openat(parent.fd, name.data(), DIR_FLAGS | O_NOFOLLOW);
  if (again.fd < 0 || !identify(again) || again.dev != dir.dev || again.ino != dir.ino) return false;
  dir.fd = std::exchange(again.fd, -1);
  return true;
}

// Raises the soft limit toward the hard one, sets 128 descriptors aside for other uses and returns
// half of the rest, at most 4096. A limit of 1024 that cannot be raised gives (1024 - 128) / 2 =
// 448; one of 128 or less gives 8.
std::size_t open_handle_budget() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 256;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = std::min<rlim_t>(limit.rlim_max, 65536);
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  const rlim_t usable = limit.rlim_cur > 128 ? limit.rlim_cur - 128 : 16;
  return static_cast<std::size_t>(std::min<rlim_t>(usable / 2, 4096));
}

}  // namespace bc::platform
