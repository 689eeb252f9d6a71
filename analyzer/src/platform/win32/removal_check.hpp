#pragma once
// Reaching the entry the user chose from its drive's root, one folder at a time
// and each relative to the one before, as the check and both removals do. Every
// call here that touches the disk runs under the caller's NativeFilesScope;
// system texts are looked up only once it has ended, as that may load libraries.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell_outcome.hpp"
#include "platform/trash.hpp"

namespace bc::platform {

class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() { reset(); }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  HANDLE get() const { return handle_; }
  void reset() {
    if (handle_ != nullptr) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// A report whose system text waits until the disk is left.
struct Verdict {
  RemovalOutcome outcome = RemovalOutcome::Failed;
  unsigned long error = 0;  // the Win32 code whose text ends the detail; 0: none
  std::string detail;       // said before the system's text
};

RemovalReport report_of(const Verdict& verdict);

// One name opened inside folder as itself: a link, junction or mount point is
// opened, never followed. error is the Win32 code when it did not open.
struct Opened {
  OwnedHandle handle;
  unsigned long error = 0;
};

Opened open_below(HANDLE folder, NativeStringView name, ACCESS_MASK access, ULONG share, ULONG options);

// What an open handle tells of its entry.
struct EntryFacts {
  std::uint32_t attributes = 0;
  std::uint32_t reparse_tag = 0;
  EntryIdentity identity;
  std::uint32_t links = 1;
};

// Attributes and reparse tag only; 0 or the Win32 code.
unsigned long read_kind(HANDLE entry, EntryFacts& out);
// Kind, identity and names; 0 or the Win32 code.
unsigned long read_facts(HANDLE entry, EntryFacts& out);

// The folders from the drive's root down to the entry's parent, each held open
// so that none can be renamed, removed or replaced meanwhile.
struct Way {
  std::vector<OwnedHandle> folders;  // the drive's root first, the entry's parent last
  NativeString name;                 // the entry in its parent
  Path path;                         // the entry, spelled from the drive by the steps taken

  HANDLE parent() const { return folders.back().get(); }
};

struct WayOrRefusal {
  Way way;
  std::optional<Verdict> refusal;
};

// Refused when the path is the drive itself, leaves the drive, takes a step
// that is no plain name, or leads through a link or anything but a folder.
WayOrRefusal reach_parent(const RemovalTarget& target);

// The entry itself, opened in its parent with access and share and checked
// against how the user was shown it, and against target.identity when chosen
// is set. Refused, the entry is not left open.
struct EntryOrRefusal {
  Opened entry;
  EntryFacts facts;
  std::optional<Verdict> refusal;
};

EntryOrRefusal reach_entry(const Way& way, const RemovalTarget& target, ACCESS_MASK access, ULONG share, bool chosen);

// What is at the entry's name now; error holds the code when Unknown.
EntryAfterShell look_after(const Way& way, const EntryIdentity& identity, unsigned long& error);

// Why the bin would not take the entry at path, of the size the user was shown.
BinRefusal bin_refusal_of(const Path& path, std::uint64_t size);

}  // namespace bc::platform
