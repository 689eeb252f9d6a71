#pragma once
// Removing an entry the user chose: to the system's bin (Windows: the Recycle
// Bin; POSIX: the freedesktop trash through GIO), or for good when asked twice.
// Every call blocks on the disk: run them on a worker thread, never the window's.
#include <cstdint>
#include <string>

#include "platform/paths.hpp"

namespace bc::platform {

// An entry as the user saw it when choosing it: the check before acting
// compares the disk against this, never against a later reading of the tree.
struct RemovalTarget {
  Path path;
  bool is_dir = false;  // shown as a folder; a link of any kind is shown as no folder
  Path drive;           // the drive it was shown under (POSIX: the entry must be on its device)
};

enum class RemovalOutcome : std::uint8_t {
  Recycled,       // in the bin, and can be restored from there
  Destroyed,      // removed for good, as the user asked
  NotFound,       // nothing at the path any more
  KindChanged,    // a folder became a link or a file, or a file a folder: refused before acting
  OtherDevice,    // on another device than the drive (a mount point): refused before acting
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

// Whether the entry could go to the bin now. size is the size the user was
// shown; it is compared with the bin's limit where the system has one.
BinRefusal bin_refusal(const Path& path, std::uint64_t size);

// Checks the entry against the target, then moves it to the bin. Never removes
// it for good: where the system would, nothing is done and NotRecyclable comes
// back. A link, junction or mount point goes as itself; its target is untouched.
RemovalReport move_to_bin(const RemovalTarget& target);

// Checks the entry against the target, then removes it for good. Links are
// removed as themselves and never entered; nothing on another device is entered.
RemovalReport remove_for_good(const RemovalTarget& target);

}  // namespace bc::platform
