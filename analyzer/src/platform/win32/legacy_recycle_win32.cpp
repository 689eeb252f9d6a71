#include <windows.h>
// The shell's headers after windows.h.
#include <shellapi.h>

#include "platform/shell_delete.hpp"
#include "platform/shell_outcome.hpp"
#include "platform/win32/shell_recycle.hpp"
#include "platform/win32/system_error.hpp"

namespace bc::platform {

RemovalReport recycle_with_legacy_call(const Path& path) {
  const NativeString sources = double_nul_list(path);
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = sources.c_str();
  operation.fFlags = static_cast<FILEOP_FLAGS>(bin_flags(ShellCall::Legacy));
  const int code = SHFileOperationW(&operation);
  if (code != 0) {
    return {outcome_of_legacy_code(code),
            legacy_code_text(code).value_or(system_error_text(static_cast<unsigned long>(code)))};
  }
  // Only the nuke warning asks anything: the answer was to keep the entry.
  if (operation.fAnyOperationsAborted) return {RemovalOutcome::NotRecyclable, "корзина не принимает этот объект"};
  return {RemovalOutcome::Recycled, {}};
}

}  // namespace bc::platform
