/*
 * Switches WOW64 file-system redirection off for the calling thread while a scope object lives,
 * and restores the saved state only where switching it off succeeded.
 */
#include "platform/native_files.hpp"

#include <windows.h>

#include "platform/win32/wow64.hpp"

namespace bc::platform {

bool runs_under_wow64() {
  static const bool wow64 = [] {
    BOOL flag = FALSE;
    return IsWow64Process(GetCurrentProcess(), &flag) && flag;
  }();
  return wow64;
}

NativeFilesScope::NativeFilesScope() {
  if (runs_under_wow64()) active_ = Wow64DisableWow64FsRedirection(&saved_) != FALSE;
}

NativeFilesScope::~NativeFilesScope() {
  if (active_) Wow64RevertWow64FsRedirection(saved_);
}

}  // namespace bc::platform
