// Windows keeps no font index: its font folders, the user's own among them, are learnt once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/font_files.hpp"

namespace bc {
namespace {

TEST(SystemFonts, TheUsersOwnFontsCountAndAMissingCharacterNamesNoFile) {
  const std::filesystem::path thai = std::filesystem::path(BC_TEST_FONT_DIR) / "truetype/noto/NotoSansThai-Regular.ttf";
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || !std::filesystem::exists(thai)) GTEST_SKIP() << "no user folder or no font to install";
  // Where Windows installs a font "for this user only".
  const std::filesystem::path folder = std::filesystem::path(local) / L"Microsoft" / L"Windows" / L"Fonts";
  std::filesystem::create_directories(folder);
  const std::filesystem::path installed = folder / L"brindlecrest-test-thai.ttf";
  std::filesystem::copy_file(thai, installed, std::filesystem::copy_options::overwrite_existing);

  const std::vector<platform::FontFile> found = platform::system_fonts_for(std::vector<char32_t>{0x0E01});  // ก
  const std::vector<platform::FontFile> none = platform::system_fonts_for(std::vector<char32_t>{0x0378});
  std::filesystem::remove(installed);

  ASSERT_EQ(found.size(), 1u) << "the test prefix's own fonts have no Thai";
  EXPECT_EQ(found[0].path, installed);
  EXPECT_EQ(found[0].face, 0);
  EXPECT_TRUE(none.empty()) << "a character no font has names no file to read";
}

}  // namespace
}  // namespace bc
