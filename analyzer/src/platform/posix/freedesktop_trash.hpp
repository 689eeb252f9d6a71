#pragma once
// The freedesktop trash, written here rather than through GIO because GIO
// takes paths only: the entry is moved from the folder already reached, by
// descriptor, into a trash folder on the same mount.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/trash_check.hpp"

namespace bc::platform {

// The trash folder an entry of the drive goes to: the home trash when it lies
// on the drive's mount, else the trash at the top of the drive's mount.
struct TrashFolder {
  Path path;
  bool home = false;  // its entries record their absolute path, the others the path below top
  Path top;           // the mount's top, for the others
};

// Where an entry reached on the drive would go, or why the bin cannot take it.
// Creates nothing: asking must leave the disk as it was.
struct TrashChoice {
  std::optional<TrashFolder> folder;
  BinRefusal refusal = BinRefusal::None;
};
TrashChoice choose_trash(const ReachedEntry& entry);

// Moves the reached entry into folder, its info file written first.
RemovalReport move_into_trash(const ReachedEntry& entry, const TrashFolder& folder);

// The info file of an entry trashed at unix time when.
std::string trash_info_text(std::string_view original_path, std::time_t when);

// A path as the info file records it: bytes outside the URI's unreserved set and '/' as %XX.
std::string escape_trash_path(std::string_view path);

// The name in the trash for the attempt-th try (1, 2, ...), short enough that
// its info file's name stays within the file system's limit of 255 bytes.
std::string trashed_name(std::string_view name, unsigned attempt);

}  // namespace bc::platform
