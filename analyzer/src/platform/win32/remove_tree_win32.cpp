#include "platform/win32/remove_tree.hpp"

#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/native_files.hpp"
#include "platform/win32/long_path.hpp"
#include "platform/win32/removal_check.hpp"

namespace bc::platform {
namespace {

bool is_real_folder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Read-only only guards against removal by mistake; this removal was asked for twice.
void clear_read_only(const NativeString& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// One entry that is no real folder, or a real folder already emptied: a folder
// reparse point goes with RemoveDirectoryW, which removes the link, not its target.
bool remove_one(const NativeString& path, DWORD attributes) {
  clear_read_only(path, attributes);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryW(path.c_str()) != FALSE;
  return DeleteFileW(path.c_str()) != FALSE;
}

// The entry that would not go, and the system's reason.
struct Refusal {
  NativeString path;
  DWORD error;
};

Refusal failure_at(NativeString path) { return {std::move(path), GetLastError()}; }

std::optional<Refusal> remove_all(const NativeString& root) {
  const DWORD root_attributes = GetFileAttributesW(root.c_str());
  if (root_attributes == INVALID_FILE_ATTRIBUTES) return failure_at(root);
  if (!is_real_folder(root_attributes)) {
    if (!remove_one(root, root_attributes)) return failure_at(root);
    return std::nullopt;
  }

  // Folders still to empty, then to remove once listed; no recursion, however deep.
  struct Folder {
    NativeString path;
    DWORD attributes;
    bool listed;
  };
  std::vector<Folder> folders{{root, root_attributes, false}};
  while (!folders.empty()) {
    if (folders.back().listed) {
      if (!remove_one(folders.back().path, folders.back().attributes)) return failure_at(folders.back().path);
      folders.pop_back();
      continue;
    }
    folders.back().listed = true;
    const NativeString folder = folders.back().path;
    WIN32_FIND_DATAW found;
    HANDLE handle = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (handle == INVALID_HANDLE_VALUE) return failure_at(folder);
    do {
      const std::wstring_view name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      NativeString child = folder + L"\\" + found.cFileName;
      if (is_real_folder(found.dwFileAttributes)) {
        folders.push_back({std::move(child), found.dwFileAttributes, false});
      } else if (!remove_one(child, found.dwFileAttributes)) {
        const Refusal refusal = failure_at(std::move(child));
        FindClose(handle);
        return refusal;
      }
    } while (FindNextFileW(handle, &found));
    FindClose(handle);
  }
  return std::nullopt;
}

}  // namespace

RemovalReport remove_tree(const Path& path) {
  std::optional<Refusal> refusal;
  {
    // Only the removal itself sees the disk unredirected: the system's message
    // text below may load libraries.
    NativeFilesScope native;
    refusal = remove_all(long_form(path));
  }
  if (!refusal) return {RemovalOutcome::Destroyed, {}};
  RemovalReport report = report_of_error(refusal->error);
  if (refusal->path != long_form(path)) {
    report.detail = display_text(NativeStringView(refusal->path).substr(4)) + ": " + report.detail;
  }
  return report;
}

}  // namespace bc::platform
