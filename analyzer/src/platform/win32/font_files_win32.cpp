#include <shlobj.h>
#include <windows.h>

#include <mutex>

#include "platform/font_catalog.hpp"
#include "platform/font_files.hpp"

namespace bc::platform {

namespace {

std::optional<Path> known_folder(REFKNOWNFOLDERID id) {
  PWSTR known = nullptr;
  std::optional<Path> folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &known)) && known != nullptr) folder = Path(known);
  CoTaskMemFree(known);
  return folder;
}

Path system_font_folder() {
  if (std::optional<Path> fonts = known_folder(FOLDERID_Fonts)) return *fonts;
  wchar_t windows[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return Path(L"C:\\Windows\\Fonts");
  return Path(windows) / L"Fonts";
}

// Every font file of the folders, learnt as far as a caller let it so far.
struct SystemCatalog {
  std::mutex guard;
  bool listed = false;
  std::vector<FontFile> files;
  std::size_t next = 0;
  FontCatalog catalog;
};

}  // namespace

std::vector<Path> system_font_folders() {
  std::vector<Path> folders = {system_font_folder()};
  if (std::optional<Path> local = known_folder(FOLDERID_LocalAppData)) {
    folders.push_back(*local / L"Microsoft" / L"Windows" / L"Fonts");
  }
  return folders;
}

// Windows keeps no index of which font has which character: the character map
// of every file is read once, then asked in memory.
std::vector<FontFile> system_fonts_for(std::span<const char32_t> chars, std::stop_token stop) {
  if (chars.empty()) return {};
  static SystemCatalog system;
  const std::lock_guard lock(system.guard);
  if (!system.listed) {
    for (const Path& folder : system_font_folders()) {
      for (FontFile& file : font_folder_files(folder)) system.files.push_back(std::move(file));
    }
    system.listed = true;
  }
  while (system.next < system.files.size()) {
    if (stop.stop_requested()) return {};
    system.catalog.learn(system.files[system.next++].path);
  }
  return system.catalog.fonts_for(chars);
}

}  // namespace bc::platform
