// The program's application manifest, read from the built executable as the
// system's loader reads it: without per-monitor DPI awareness Windows draws the
// window small or stretches it blurred at 150 % and 200 %.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace bc {
namespace {

// brindlecrest.exe is built beside the test executables.
std::wstring program_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"brindlecrest.exe";
}

TEST(Manifest, DeclaresPerMonitorDpiAwarenessForWindows10) {
  const std::wstring path = program_path();
  HMODULE program = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr) << "cannot open the program, error " << GetLastError();
  // The process's own manifest: RT_MANIFEST (24), id 1.
  HRSRC resource = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(resource, nullptr) << "no manifest resource, error " << GetLastError();
  HGLOBAL loaded = LoadResource(program, resource);
  ASSERT_NE(loaded, nullptr);
  const std::string manifest(static_cast<const char*>(LockResource(loaded)), SizeofResource(program, resource));
  FreeLibrary(program);

  const std::string_view wanted[] = {
      "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
      "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, "
      "PerMonitor</dpiAwareness>",
      "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // Windows 10 and 11
  };
  for (const std::string_view part : wanted) EXPECT_NE(manifest.find(part), std::string::npos) << part;
  // No common-controls dependency: the window draws every control itself.
  EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

}  // namespace
}  // namespace bc
