#include <windows.h>

#include "platform/dir_reader.hpp"
#include "platform/reparse.hpp"
#include "platform/win32/long_path.hpp"

namespace bc::platform {

void release(DirHandle& dir) { dir.fd = -1; }

namespace {

bool is_dot(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

std::optional<ListedEntry> look_up_entry(const Path& path) {
  // Without a wildcard the search finds the entry itself, reparse tag and all,
  // and does not follow a link there.
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(long_form(path).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    return ListedEntry{EntryKind::Dir, 0};
  }
  FindClose(find);
  const EntryKind kind = classify_listed(data.dwFileAttributes, data.dwReserved0);
  const std::uint64_t size =
      kind == EntryKind::Dir ? 0 : (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return ListedEntry{kind, size, size};
}

OpenResult open_root(const Path& root, DirHandle& out) {
  out.path = long_form(root);
  const DWORD attrs = GetFileAttributesW(out.path.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_DIRECTORY)) return OpenResult::Failed;
  return OpenResult::Opened;
}

OpenResult open_child(const DirHandle& parent, NativeStringView name, DirHandle& out) {
  out.path = parent.path;
  if (!out.path.empty() && out.path.back() != L'\\') out.path += L'\\';
  out.path.append(name);
  return OpenResult::Opened;
}

bool read_dir(DirHandle& dir, DirListing& out) {
  out.clear();
  std::wstring pattern = dir.path;
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    if (is_dot(data.cFileName)) continue;
    const EntryKind kind = classify_listed(data.dwFileAttributes, data.dwReserved0);
    const std::uint64_t size =
        kind == EntryKind::Dir ? 0 : (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // The basic listing carries no allocation: the length stands in for it.
    out.add(data.cFileName, kind, size, size);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return true;
}

// Folders are listed by path: nothing stays open between listings.
void park(DirHandle&) {}
bool unpark(DirHandle&, const DirHandle&) { return true; }
bool is_parked(const DirHandle&) { return false; }
// A folder here is its path: the same path under the parent is the same folder.
bool reopen(DirHandle& dir, const DirHandle& parent, NativeStringView name) {
  DirHandle again;
  open_child(parent, name, again);
  return again.path == dir.path;
}
std::size_t open_handle_budget() { return 1 << 20; }

}  // namespace bc::platform
