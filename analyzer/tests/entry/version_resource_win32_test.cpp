// The program's version resource, as Explorer reads it, carries the build's version.
#include <windows.h>

#include <brindlecrest_version.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bc {
namespace {

// brindlecrest.exe is built beside the test programs.
std::wstring program_path() {
  std::wstring path(MAX_PATH, L'\0');
  // The call returns the length without the terminator, so the resize drops the unused rest of the
  // buffer.
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"brindlecrest.exe";
}

// Widens unit by unit, which is right only for ASCII text.
std::wstring widen(const char* ascii) { return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii)); }

TEST(VersionResource, CarriesTheBuildsVersion) {
  const std::wstring path = program_path();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "no version resource in the program, error " << GetLastError();
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

  // VerQueryValueW hands out pointers into info rather than copies, so info must outlive fixed and
  // text, and neither is freed.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first. Version 2.3.4 gives 0x00020003 in the high part and
  // 0x00040000 in the low part, whose lower word is expected to be zero.
  const DWORD high = MAKELONG(BC_VERSION_MINOR, BC_VERSION_MAJOR);
  const DWORD low = MAKELONG(0, BC_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);

  struct Case {
    const wchar_t* key;
    const char* expected;
  };
  for (const Case& c : {Case{L"FileVersion", BC_VERSION_FILE}, Case{L"ProductVersion", BC_VERSION_SHORT}}) {
    // The block name is the language 0x0419 followed by the code page 0x04B0, in hexadecimal. It
    // must match the block in the resource, or the query finds nothing.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041904B0\\") + c.key;
    wchar_t* text = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length)) << c.expected;
    // Building the string from the pointer stops at the NUL, so a terminator counted in length
    // does not disturb the comparison.
    EXPECT_EQ(std::wstring(text), widen(c.expected));
  }
}

}  // namespace
}  // namespace bc
