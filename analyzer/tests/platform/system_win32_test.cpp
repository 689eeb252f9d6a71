// The Win32 side of the system interface, run under Wine in CI.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/system.hpp"

namespace bc::platform {
namespace {

bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  // Wine's ntdll exports this name; that of Windows does not.
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(ListDrivesWin32, LetterColonBackslash) {
  const std::vector<std::string> drives = list_drives();
  for (const std::string& d : drives) {
    // Stops the test before d[0] could be read from an empty string.
    ASSERT_EQ(d.size(), 3u) << d;
    EXPECT_TRUE(d[0] >= 'A' && d[0] <= 'Z') << d;
    EXPECT_EQ(d.substr(1), ":\\");
  }
  EXPECT_NE(std::find(drives.begin(), drives.end(), "C:\\"), drives.end());
  // Wine maps Z: to the Unix root by default; on Windows the letter may be free.
  if (under_wine()) {
    EXPECT_NE(std::find(drives.begin(), drives.end(), "Z:\\"), drives.end());
  }
}

// Puts the variable back after each test, as the whole process shares it.
class ProgramDataEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    const DWORD n = GetEnvironmentVariableW(L"ProgramData", nullptr, 0);
    if (n > 0) {
      old_.resize(n);
      // The first call counts the terminating null, the second does not: for C:\ProgramData n is
      // 15, then the string is cut to 14.
      old_.resize(GetEnvironmentVariableW(L"ProgramData", old_.data(), n));
      had_ = true;
    }
  }
  // A null value deletes the variable, so one that was unset ends unset.
  void TearDown() override { SetEnvironmentVariableW(L"ProgramData", had_ ? old_.c_str() : nullptr); }

  std::wstring old_;
  bool had_ = false;
};

TEST_F(ProgramDataEnv, PresentValidOnly) {
  SetEnvironmentVariableW(L"ProgramData", L"D:\\\x0414\x0430\x043D\x043D\x044B\x0435 \xD83D\xDE00");
  EXPECT_EQ(program_data_dir(), Path(L"D:\\\x0414\x0430\x043D\x043D\x044B\x0435 \xD83D\xDE00"));

  // Unset, then broken UTF-16: a lone high surrogate, a lone low one, and a pair in reverse order.
  const wchar_t* rejected[] = {nullptr, L"C:\\x\xD800", L"C:\\\xDC00y", L"C:\\\xDE00\xD83D"};
  for (const wchar_t* value : rejected) {
    SetEnvironmentVariableW(L"ProgramData", value);
    EXPECT_EQ(program_data_dir(), std::nullopt);
  }
}

}  // namespace
}  // namespace bc::platform
