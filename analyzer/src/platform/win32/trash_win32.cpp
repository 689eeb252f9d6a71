#include "platform/trash.hpp"

#include <windows.h>

#include "platform/shell_delete.hpp"
#include "platform/win32/removal_check.hpp"
#include "platform/win32/remove_tree.hpp"
#include "platform/win32/shell_recycle.hpp"
#include "platform/win32/wow64.hpp"

namespace bc::platform {
namespace {

Path windows_folder() {
  wchar_t buffer[MAX_PATH + 1];
  const UINT length = GetSystemWindowsDirectoryW(buffer, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) return {};
  return Path(std::wstring(buffer, length));
}

}  // namespace

RemovalReport move_to_bin(const RemovalTarget& target) {
  if (std::optional<RemovalReport> refused = check_before_removal(target)) return *refused;
  const Path handed = shell_path(target.path, runs_under_wow64(), windows_folder());
  if (std::optional<std::string> why = shell_refusal(handed)) return {RemovalOutcome::Failed, *why};

  if (std::optional<RemovalReport> report = recycle_with_file_operation(handed)) return *report;
  if (!entry_exists(target.path)) return {RemovalOutcome::Failed, "файловая операция оболочки прервалась"};
  RemovalReport report = recycle_with_legacy_call(handed);
  if (report.outcome == RemovalOutcome::Recycled && entry_exists(target.path)) {
    return {RemovalOutcome::Failed, "оболочка сообщила об успехе, но объект на месте"};
  }
  return report;
}

RemovalReport remove_for_good(const RemovalTarget& target) {
  if (std::optional<RemovalReport> refused = check_before_removal(target)) return *refused;
  return remove_tree(target.path);
}

}  // namespace bc::platform
