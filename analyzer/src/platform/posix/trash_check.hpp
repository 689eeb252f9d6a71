#pragma once
// What both ways of removing do first: reach the entry from the drive's root one
// folder at a time, never through a link nor into another mount, and look at it
// there. Acting relative to the folder reached leaves no path to be redirected.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/posix/unique_fd.hpp"
#include "platform/trash.hpp"

namespace bc::platform {

// Where a folder or entry lies: its device, and its mount where the kernel tells.
struct MountPlace {
  std::uint64_t dev = 0;
  std::uint64_t mount_id = 0;  // 0 where the kernel does not tell
  bool operator==(const MountPlace&) const = default;
};

struct ReachedEntry {
  UniqueFd drive;   // the drive's root
  UniqueFd parent;  // the folder holding the entry
  std::string name;
  MountPlace place;  // the drive's mount, which the entry is on
  EntryIdentity identity;
  bool is_dir = false;
  bool is_link = false;
  std::uint32_t links = 1;
  Path real_path;  // the drive's real path and the steps below it
};

struct Reach {
  std::optional<RemovalReport> refusal;  // set when the entry must not be touched
  ReachedEntry entry;
};

// Reaches the entry of target and checks its kind, its mount and, for a folder,
// that no other mount lies below it. target.identity is not looked at.
Reach reach_entry(const RemovalTarget& target);

// Reaches the entry and refuses it unless it is target.identity.
Reach reach_chosen_entry(const RemovalTarget& target);

// Where the folder open as fd lies.
std::optional<MountPlace> place_of(int fd);

// A failed call's errno as the user is told it.
RemovalReport report_errno(int error);

// What errno means, in Russian as the status line that shows it.
std::string errno_text(int error);

}  // namespace bc::platform
