#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/freedesktop_trash.hpp"
#include "platform/posix/trash_check.hpp"

namespace bc::platform {

// There is no size limit to the freedesktop trash.
RemovalCheck check_removal(const RemovalTarget& target, std::uint64_t) {
  const Reach reach = reach_entry(target);
  if (reach.refusal) return {reach.refusal, {}, BinRefusal::None, 1};
  // Neither the bin nor removing for good can take a name out of a folder that may not change.
  if (::faccessat(reach.entry.parent.get(), ".", W_OK | X_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM || errno == EROFS)) {
    return {RemovalReport{RemovalOutcome::FolderLocked, errno_text(errno)}, {}, BinRefusal::None, 1};
  }
  return {std::nullopt, reach.entry.identity, choose_trash(reach.entry).refusal, reach.entry.links,
          reach.entry.is_link};
}

RemovalReport move_to_bin(const RemovalTarget& target) {
  const Reach reach = reach_chosen_entry(target);
  if (reach.refusal) return *reach.refusal;
  const TrashChoice choice = choose_trash(reach.entry);
  if (!choice.folder) return {RemovalOutcome::NotRecyclable, {}};
  return move_into_trash(reach.entry, *choice.folder);
}

}  // namespace bc::platform
