#pragma once
// Removing an entry the user chose: to the system's bin (Windows: the Recycle
// Bin; POSIX: the freedesktop trash), or for good when asked twice.
// Every call blocks on the disk: run them on a worker thread, never the window's.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/paths.hpp"

namespace bc::platform {

// Which entry a name leads to, whatever its path: a path can be pointed
// elsewhere, an identity cannot.
struct EntryIdentity {
  std::uint64_t volume = 0;  // POSIX: the device; Windows: the volume's serial number
  std::uint64_t file = 0;    // POSIX: the inode; Windows: the file's index on its volume
  bool operator==(const EntryIdentity&) const = default;
};

// An entry as the user saw it when choosing it: the check before acting
// compares the disk against this, never against a later reading of the tree.
struct RemovalTarget {
  Path path;
  bool is_dir = false;  // shown as a folder; a link of any kind is shown as no folder
  Path drive;           // the drive it was shown under; the entry is reached from it
  // As check_removal found it while the user was asked; none: nothing is removed.
  std::optional<EntryIdentity> identity = std::nullopt;
};

enum class RemovalOutcome : std::uint8_t {
  Recycled,       // in the bin, and can be restored from there
  Destroyed,      // removed for good, as the user asked
  NotFound,       // nothing at the path any more
  Replaced,       // another entry than the one chosen is there now (another kind, or another
                  // of the same kind): refused before acting
  PathChanged,    // a folder above it is now a link, or another mount begins there: refused before acting
  OtherDevice,    // on another device than the drive (a mount point): refused before acting
  FolderLocked,   // the folder holding it may not change (read-only, immutable): refused before acting
  InUse,          // held open by another program
  AccessDenied,   // the system refused
  NotRecyclable,  // the bin refused it at the last moment; nothing was removed
  Failed,         // any other failure; detail holds the system's text
};

struct RemovalReport {
  RemovalOutcome outcome = RemovalOutcome::Failed;
  std::string detail;  // the system's own message of a failure, as UTF-8; may be empty
};

// Why an entry cannot go to the bin, found out before anything is touched.
enum class BinRefusal : std::uint8_t {
  None,         // it can
  NoBin,        // the volume has no bin, or it is switched off
  NetworkPath,  // a network share: the system removes such entries for good
  TooLarge,     // larger than the bin of its volume holds
};

// What the worker finds once the user has chosen to remove an entry, before
// asking: who the entry is, and whether the bin takes it.
struct RemovalCheck {
  // Set when the entry cannot be removed as shown: gone, another kind now, the
  // drive itself, on another mount, or reached only through a link.
  std::optional<RemovalReport> refusal = std::nullopt;
  EntryIdentity identity = {};
  BinRefusal bin = BinRefusal::None;
  // The names the file has: with more than one, removing this one frees no space.
  std::uint32_t links = 1;
  bool is_link = false;  // a link, junction or mount point: it goes as itself
};

// Reaches the entry from the drive's root as the removal will (target.identity
// is not looked at). size is the size the user was shown; it is compared with
// the bin's limit where the system has one.
RemovalCheck check_removal(const RemovalTarget& target, std::uint64_t size);

// Reaches the entry's folder from the drive's root one folder at a time, never
// through a link nor into another mount, and acts relative to it, only when the
// entry there has target.identity. Never removes for good: where the system
// would, nothing is done and NotRecyclable comes back. A link, junction or mount
// point goes as itself; its target is untouched.
RemovalReport move_to_bin(const RemovalTarget& target);

// Reached and checked as move_to_bin does, then removed for good. Links are
// removed as themselves and never entered; nothing on another mount is entered.
RemovalReport remove_for_good(const RemovalTarget& target);

}  // namespace bc::platform
