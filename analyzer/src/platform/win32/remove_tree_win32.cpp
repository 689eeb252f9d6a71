#include "platform/win32/remove_tree.hpp"

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace bc::platform {
namespace {

// Windows 10 1607 and later; the toolchain's headers name them for such targets only.
constexpr auto FILE_DISPOSITION_INFO_EX_CLASS = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
struct DispositionEx {
  DWORD flags;
};
// POSIX semantics take the name away when the handle closes, even while another
// program holds the file, so its folder can go right after it.
constexpr DWORD DISPOSE_NOW = 0x1 /* delete */ | 0x2 /* POSIX semantics */ | 0x10 /* ignore read-only */;

constexpr DWORD SETTABLE_ATTRIBUTES = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Marks the open entry for deletion; it goes when its handle is closed.
unsigned long dispose(HANDLE entry, std::uint32_t attributes) {
  DispositionEx now{DISPOSE_NOW};
  if (SetFileInformationByHandle(entry, FILE_DISPOSITION_INFO_EX_CLASS, &now, sizeof now)) return ERROR_SUCCESS;
  const DWORD error = GetLastError();
  if (!information_class_unsupported(error)) return error;
  // Read-only only guards against removal by mistake; this removal was asked for twice.
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes & SETTABLE_ATTRIBUTES;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(entry, FileBasicInfo, &basic, sizeof basic)) return GetLastError();
  }
  FILE_DISPOSITION_INFO old_way{TRUE};
  if (!SetFileInformationByHandle(entry, FileDispositionInfo, &old_way, sizeof old_way)) return GetLastError();
  return ERROR_SUCCESS;
}

struct Listed {
  NativeString name;
  bool folder;  // the listing's word, which only picks how to open it
};

template <class Info>
unsigned long list_with(HANDLE folder, FILE_INFO_BY_HANDLE_CLASS restart, FILE_INFO_BY_HANDLE_CLASS next,
                        std::vector<std::uint64_t>& buffer, std::vector<Listed>& out) {
  out.clear();
  const auto bytes = static_cast<DWORD>(buffer.size() * sizeof buffer[0]);
  FILE_INFO_BY_HANDLE_CLASS kind = restart;
  while (GetFileInformationByHandleEx(folder, kind, buffer.data(), bytes)) {
    kind = next;
    const auto* at = reinterpret_cast<const unsigned char*>(buffer.data());
    for (;;) {
      const auto* info = reinterpret_cast<const Info*>(at);
      const NativeStringView name(info->FileName, info->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L"..") out.push_back({NativeString(name), removal_enters(info->FileAttributes)});
      if (info->NextEntryOffset == 0) break;
      at += info->NextEntryOffset;
    }
  }
  const DWORD error = GetLastError();
  return error == ERROR_NO_MORE_FILES ? ERROR_SUCCESS : error;
}

// Every entry of the open folder but "." and "..", read whole before any goes.
unsigned long list_folder(HANDLE folder, std::vector<std::uint64_t>& buffer, std::vector<Listed>& out) {
  const unsigned long error =
      list_with<FILE_ID_BOTH_DIR_INFO>(folder, FileIdBothDirectoryRestartInfo, FileIdBothDirectoryInfo, buffer, out);
  if (!information_class_unsupported(error)) return error;
  return list_with<FILE_FULL_DIR_INFO>(folder, FileFullDirectoryRestartInfo, FileFullDirectoryInfo, buffer, out);
}

// One entry of an open folder, opened for removal and described by its own
// handle. A folder the listing called no folder is opened again to be listed.
Opened open_for_removal(HANDLE folder, NativeStringView name, bool listed_as_folder, EntryFacts& facts) {
  ACCESS_MASK access = REMOVAL_ACCESS | (listed_as_folder ? FILE_LIST_DIRECTORY : 0);
  for (;;) {
    Opened opened = open_below(folder, name, access, REMOVAL_SHARE, 0);
    if (opened.error == 0) opened.error = read_kind(opened.handle.get(), facts);
    if (opened.error != 0 || !removal_enters(facts.attributes) || (access & FILE_LIST_DIRECTORY)) return opened;
    access |= FILE_LIST_DIRECTORY;
  }
}

struct Folder {
  OwnedHandle handle;
  std::uint32_t attributes;
  Path path;
  std::vector<Listed> entries{};
  std::size_t next = 0;
  bool listed = false;
};

struct Refusal {
  Path path;
  unsigned long error;
};

// Depth first with a stack of its own, however deep the tree.
std::optional<Refusal> remove_all(OwnedHandle entry, const EntryFacts& facts, const Path& path) {
  if (!removal_enters(facts.attributes)) {
    if (const unsigned long error = dispose(entry.get(), facts.attributes)) return Refusal{path, error};
    return std::nullopt;
  }
  std::vector<std::uint64_t> buffer(64 * 1024 / sizeof(std::uint64_t));
  std::vector<Folder> folders;
  folders.push_back({std::move(entry), facts.attributes, path});
  while (!folders.empty()) {
    Folder& top = folders.back();
    if (!top.listed) {
      if (const unsigned long error = list_folder(top.handle.get(), buffer, top.entries))
        return Refusal{top.path, error};
      top.listed = true;
    }
    if (top.next == top.entries.size()) {
      if (const unsigned long error = dispose(top.handle.get(), top.attributes)) return Refusal{top.path, error};
      folders.pop_back();
      continue;
    }
    const Listed& child = top.entries[top.next++];
    Path child_path = join(top.path, child.name);
    EntryFacts seen;
    Opened opened = open_for_removal(top.handle.get(), child.name, child.folder, seen);
    // Gone meanwhile: nothing left to remove.
    if (opened.error == ERROR_FILE_NOT_FOUND) continue;
    if (opened.error != 0) return Refusal{std::move(child_path), opened.error};
    // What the handle says, not what the listing said, decides whether it is entered.
    if (removal_enters(seen.attributes)) {
      folders.push_back({std::move(opened.handle), seen.attributes, std::move(child_path)});
      continue;
    }
    if (const unsigned long error = dispose(opened.handle.get(), seen.attributes)) {
      return Refusal{std::move(child_path), error};
    }
  }
  return std::nullopt;
}

}  // namespace

Verdict remove_tree(OwnedHandle entry, const EntryFacts& facts, const Path& path) {
  const std::optional<Refusal> refusal = remove_all(std::move(entry), facts, path);
  if (!refusal) return {RemovalOutcome::Destroyed, 0, {}};
  const bool inside = !path_equal(refusal->path, path);
  return {outcome_of_error(refusal->error), refusal->error, inside ? display_text(refusal->path) : std::string()};
}

}  // namespace bc::platform
