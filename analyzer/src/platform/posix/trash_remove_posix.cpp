#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/trash_check.hpp"

namespace bc::platform {
namespace {

constexpr int DIR_FLAGS = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// The first failure is what the user is told; the rest of the walk goes on.
struct Walk {
  std::uint64_t dev = 0;
  std::optional<RemovalReport> failure;

  void fail(RemovalReport report) {
    if (!failure) failure = std::move(report);
  }
  // What vanished meanwhile is as good as removed.
  void fail_errno(int error) {
    if (error != ENOENT) fail(report_errno(error));
  }
};

std::vector<std::string> names_in(int dirfd) {
  std::vector<std::string> names;
  const int copy = ::dup(dirfd);
  if (copy < 0) return names;
  DIR* dir = ::fdopendir(copy);
  if (!dir) {
    ::close(copy);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

void empty_folder(int dirfd, Walk& walk);

// A folder is entered only through a descriptor that cannot be a link, and
// only when it lies on the walk's own mount.
void remove_folder(int parentfd, const std::string& name, Walk& walk) {
  struct statx stx {};
  if (::statx(parentfd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &stx) != 0) {
    walk.fail_errno(errno);
    return;
  }
  const auto dev = static_cast<std::uint64_t>(makedev(stx.stx_dev_major, stx.stx_dev_minor));
  if (dev != walk.dev || (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0) {
    walk.fail({RemovalOutcome::OtherDevice, {}});
    return;
  }
  const Fd fd(::openat(parentfd, name.c_str(), DIR_FLAGS));
  if (fd.get() < 0) {
    walk.fail_errno(errno);
    return;
  }
  empty_folder(fd.get(), walk);
  if (::unlinkat(parentfd, name.c_str(), AT_REMOVEDIR) != 0) walk.fail_errno(errno);
}

void empty_folder(int dirfd, Walk& walk) {
  for (const std::string& name : names_in(dirfd)) {
    struct stat st {};
    if (::fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      walk.fail_errno(errno);
    } else if (S_ISDIR(st.st_mode)) {
      remove_folder(dirfd, name, walk);
    } else if (::unlinkat(dirfd, name.c_str(), 0) != 0) {
      walk.fail_errno(errno);
    }
  }
}

}  // namespace

RemovalReport remove_for_good(const RemovalTarget& target) {
  const EntryCheck check = check_entry(target);
  if (check.refusal) return *check.refusal;
  if (!target.is_dir) {
    if (::unlink(target.path.c_str()) != 0) return report_errno(errno);
    return {RemovalOutcome::Destroyed, {}};
  }
  const Fd fd(::open(target.path.c_str(), DIR_FLAGS));
  if (fd.get() < 0)
    return errno == ELOOP || errno == ENOTDIR ? RemovalReport{RemovalOutcome::KindChanged, {}} : report_errno(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return report_errno(errno);
  // Swapped for another folder since the check: not what was checked.
  if (static_cast<std::uint64_t>(st.st_dev) != check.dev || static_cast<std::uint64_t>(st.st_ino) != check.ino) {
    return {RemovalOutcome::KindChanged, {}};
  }
  Walk walk{check.dev, std::nullopt};
  empty_folder(fd.get(), walk);
  if (walk.failure) return *walk.failure;
  if (::rmdir(target.path.c_str()) != 0) return report_errno(errno);
  return {RemovalOutcome::Destroyed, {}};
}

}  // namespace bc::platform
