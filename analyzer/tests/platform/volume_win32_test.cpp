// The volume queries of the Win32 layer, run under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/volume.hpp"
#include "temp_dir.hpp"

namespace bc::platform {
namespace {

TEST(QueryVolumeWin32, DriveRootAndFolderBelowIt) {
  EXPECT_TRUE(query_volume(Path(L"C:\\")).has_value());
  EXPECT_TRUE(query_volume(Path(L"C:\\windows\\system32")).has_value());
}

// A relative root is asked about by its first folder, named as it is on disk,
// not as it is shown (U+007F shows as U+2421).
TEST(QueryVolumeWin32, FirstFolderKeepsItsOwnName) {
  test::TempDir tmp;
  std::filesystem::create_directories(tmp.path() / L"x\x7F" / L"sub");
  std::wstring old(GetCurrentDirectoryW(0, nullptr), L'\0');
  old.resize(GetCurrentDirectoryW(static_cast<DWORD>(old.size()), old.data()));
  ASSERT_TRUE(SetCurrentDirectoryW(tmp.path().c_str()));
  const std::optional<VolumeFigures> figures = query_volume(Path(L"x\x7F\\sub"));
  SetCurrentDirectoryW(old.c_str());
  ASSERT_TRUE(figures.has_value());
  EXPECT_GT(figures->total, 0u);
}

}  // namespace
}  // namespace bc::platform
