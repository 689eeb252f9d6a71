#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/trash_check.hpp"
#include "platform/posix/trash_remove.hpp"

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
  // The same first failure every time.
  std::sort(names.begin(), names.end());
  return names;
}

// A folder is entered only through a descriptor that cannot be a link, and
// only when it lies on the walk's own mount.
void empty_into(int dirfd, Walk& walk) {
  for (const std::string& name : names_in(dirfd)) {
    struct statx stx {};
    if (::statx(dirfd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &stx) != 0) {
      walk.fail_errno(errno);
      continue;
    }
    if (!S_ISDIR(stx.stx_mode)) {
      if (::unlinkat(dirfd, name.c_str(), 0) != 0) walk.fail_errno(errno);
      continue;
    }
    const auto dev = static_cast<std::uint64_t>(makedev(stx.stx_dev_major, stx.stx_dev_minor));
    if (dev != walk.dev || (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0) {
      walk.fail({RemovalOutcome::OtherDevice, {}});
      continue;
    }
    const Fd fd(::openat(dirfd, name.c_str(), DIR_FLAGS));
    if (fd.get() < 0) {
      walk.fail_errno(errno);
      continue;
    }
    empty_into(fd.get(), walk);
    if (::unlinkat(dirfd, name.c_str(), AT_REMOVEDIR) != 0) walk.fail_errno(errno);
  }
}

}  // namespace

std::optional<RemovalReport> empty_folder(int dirfd, std::uint64_t dev) {
  Walk walk{dev, std::nullopt};
  empty_into(dirfd, walk);
  return walk.failure;
}

RemovalReport remove_for_good(const RemovalTarget& target) {
  const EntryCheck check = check_entry(target);
  if (check.refusal) return *check.refusal;
  if (!target.is_dir) {
    if (::unlink(target.path.c_str()) != 0) return report_errno(errno);
    return {RemovalOutcome::Destroyed, {}};
  }
  const Fd fd(::open(target.path.c_str(), DIR_FLAGS));
  // A link or a file put in the folder's place since the check.
  if (fd.get() < 0 && (errno == ELOOP || errno == ENOTDIR)) return {RemovalOutcome::KindChanged, {}};
  if (fd.get() < 0) return report_errno(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return report_errno(errno);
  // Swapped for another folder since the check: not what was checked.
  if (static_cast<std::uint64_t>(st.st_dev) != check.dev || static_cast<std::uint64_t>(st.st_ino) != check.ino) {
    return {RemovalOutcome::KindChanged, {}};
  }
  if (std::optional<RemovalReport> failure = empty_folder(fd.get(), check.dev)) return *failure;
  if (::rmdir(target.path.c_str()) != 0) return report_errno(errno);
  return {RemovalOutcome::Destroyed, {}};
}

}  // namespace bc::platform
