#include "platform/win32/removal_check.hpp"

#include <windows.h>

#include "platform/native_files.hpp"
#include "platform/reparse.hpp"
#include "platform/shell_delete.hpp"
#include "platform/shell_outcome.hpp"
#include "platform/win32/long_path.hpp"
#include "platform/win32/system_error.hpp"

namespace bc::platform {

RemovalReport report_of_error(unsigned long code) {
  return {outcome_of_hresult(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(code))), system_error_text(code)};
}

std::optional<RemovalReport> check_before_removal(const RemovalTarget& target) {
  if (is_volume_root_form(target.path)) return RemovalReport{RemovalOutcome::Failed, "корень диска не удаляется"};
  WIN32_FIND_DATAW found{};
  DWORD error = ERROR_SUCCESS;
  {
    // The listing's own entry, with its reparse tag, as a 32-bit program's walk saw it.
    NativeFilesScope native;
    HANDLE handle = FindFirstFileW(long_form(target.path).c_str(), &found);
    if (handle == INVALID_HANDLE_VALUE) {
      error = GetLastError();
    } else {
      FindClose(handle);
    }
  }
  if (error != ERROR_SUCCESS) return report_of_error(error);
  const EntryKind now = classify_listed(found.dwFileAttributes, found.dwReserved0);
  // A link shown as no folder goes as itself; a folder must still be a real folder.
  const bool same = target.is_dir ? now == EntryKind::Dir : now == EntryKind::File || now == EntryKind::Link;
  if (!same) return RemovalReport{RemovalOutcome::KindChanged, {}};
  return std::nullopt;
}

bool entry_exists(const Path& path) {
  NativeFilesScope native;
  return GetFileAttributesW(long_form(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace bc::platform
