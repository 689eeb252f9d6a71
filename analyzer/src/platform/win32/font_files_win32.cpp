#include <shlobj.h>
#include <windows.h>

#include "platform/font_files.hpp"

namespace bc::platform {

namespace {

Path system_font_folder() {
  PWSTR known = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &known)) && known != nullptr) {
    Path folder(known);
    CoTaskMemFree(known);
    return folder;
  }
  CoTaskMemFree(known);
  wchar_t windows[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return Path(L"C:\\Windows\\Fonts");
  return Path(windows) / L"Fonts";
}

}  // namespace

// Windows keeps no index of which font has which character: every font of the
// folder is a candidate, the ones the system uses per script first.
std::vector<FontFile> system_fonts_for(std::span<const char32_t> chars) {
  if (chars.empty()) return {};
  return font_folder_files(system_font_folder());
}

}  // namespace bc::platform
