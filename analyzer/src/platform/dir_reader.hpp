#pragma once
// Directory enumeration for the scan: one listing per folder, no file opened.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/paths.hpp"

namespace bc::platform {

enum class EntryKind : std::uint8_t {
  File,  // anything that is neither a folder nor a link
  Dir,   // a real folder (may still turn out foreign when opened)
  Link,  // symbolic link, junction, mount point: counted, never entered
  Skip,  // a folder that is walked past entirely (Win32: reparse point that is no link)
};

// An open folder. Win32 keeps the folder's full path and lists it by path; POSIX
// keeps a descriptor plus the identity needed to come back to it through "..".
struct DirHandle {
  NativeString path;
  int fd = -1;
  std::uint64_t dev = 0;
  std::uint64_t ino = 0;
  std::uint64_t root_dev = 0;

  DirHandle() = default;
  DirHandle(const DirHandle&) = delete;
  DirHandle& operator=(const DirHandle&) = delete;
  DirHandle(DirHandle&& other) noexcept;
  DirHandle& operator=(DirHandle&& other) noexcept;
  ~DirHandle();
};

enum class OpenResult : std::uint8_t {
  Opened,
  Failed,   // cannot be opened or is not a folder
  Foreign,  // a folder on another device than the scan root: treated as a link
};

struct DirEntry {
  std::uint32_t name_offset = 0;  // into DirListing::names
  std::uint32_t name_length = 0;
  EntryKind kind = EntryKind::File;
  std::uint64_t size = 0;  // listed length of files and links; 0 for folders
  // What its blocks take on disk where the listing tells (sparse and compressed
  // files take less than their length); the length where it does not.
  std::uint64_t allocated = 0;
};

// Reused between reads so a walk allocates nothing per folder once warmed up.
// Each name is stored NUL-terminated, so name(e).data() can go to the system as is.
struct DirListing {
  std::vector<DirEntry> entries;
  NativeString names;

  void add(NativeStringView name, EntryKind kind, std::uint64_t size, std::uint64_t allocated) {
    entries.push_back(
        {static_cast<std::uint32_t>(names.size()), static_cast<std::uint32_t>(name.size()), kind, size, allocated});
    names.append(name);
    names.push_back(NativeChar{});
  }

  NativeStringView name(const DirEntry& e) const { return {names.data() + e.name_offset, e.name_length}; }
  void clear() {
    entries.clear();
    names.clear();
  }
};

// One entry as its folder's listing shows it.
struct ListedEntry {
  EntryKind kind = EntryKind::File;
  std::uint64_t size = 0;       // 0 for folders
  std::uint64_t allocated = 0;  // space on disk where the listing tells it, else the size
};

// The entry at path as a listing of the folder holding it would show it, a link
// taken as the link; none when nothing is there. One that cannot be looked at is
// a folder: opening it tells the rest.
std::optional<ListedEntry> look_up_entry(const Path& path);

OpenResult open_root(const Path& root, DirHandle& out);
OpenResult open_child(const DirHandle& parent, NativeStringView name, DirHandle& out);

// Lists every entry except "." and "..". Entries that vanish while listed are left
// out. Returns false when the folder could not be read at all.
bool read_dir(DirHandle& dir, DirListing& out);

// Releases the OS resource of a folder deep in a walk; unpark takes it back from
// an open child. Unpark fails when the folder is no longer the child's parent.
void park(DirHandle& dir);
bool unpark(DirHandle& dir, const DirHandle& child);
bool is_parked(const DirHandle& dir);
// Takes a parked folder back as the entry name of an open parent; fails when that
// name no longer holds the same folder. name must be NUL-terminated.
bool reopen(DirHandle& dir, const DirHandle& parent, NativeStringView name);

// Raises the open-descriptor limit as far as allowed and tells how many a walk
// may keep open at once.
std::size_t open_handle_budget();

}  // namespace bc::platform
