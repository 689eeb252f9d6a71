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
    const UniqueFd fd(::openat(dirfd, name.c_str(), DIR_FLAGS));
    if (!fd.valid()) {
      walk.fail_errno(errno);
      continue;
    }
    // What was opened may have been put there after the look: it is entered
    // only as the folder it must be.
    struct statx opened {};
    if (::statx(fd.get(), "", AT_EMPTY_PATH, STATX_TYPE, &opened) != 0 || !S_ISDIR(opened.stx_mode) ||
        static_cast<std::uint64_t>(makedev(opened.stx_dev_major, opened.stx_dev_minor)) != walk.dev ||
        (opened.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0) {
      walk.fail({RemovalOutcome::OtherDevice, {}});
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
  const Reach reach = reach_chosen_entry(target);
  if (reach.refusal) return *reach.refusal;
  const ReachedEntry& entry = reach.entry;
  const int parent = entry.parent.get();
  if (!entry.is_dir) {
    if (::unlinkat(parent, entry.name.c_str(), 0) != 0) return report_errno(errno);
    return {RemovalOutcome::Destroyed, {}};
  }
  const UniqueFd fd(::openat(parent, entry.name.c_str(), DIR_FLAGS));
  // A link or a file put in the folder's place since the check.
  if (!fd.valid() && (errno == ELOOP || errno == ENOTDIR)) return {RemovalOutcome::Replaced, {}};
  if (!fd.valid()) return report_errno(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return report_errno(errno);
  // Swapped for another folder since the check: not what was chosen.
  if (EntryIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)} != entry.identity) {
    return {RemovalOutcome::Replaced, {}};
  }
  if (std::optional<RemovalReport> failure = empty_folder(fd.get(), entry.identity.volume)) return *failure;
  if (::unlinkat(parent, entry.name.c_str(), AT_REMOVEDIR) != 0) return report_errno(errno);
  return {RemovalOutcome::Destroyed, {}};
}

}  // namespace bc::platform
