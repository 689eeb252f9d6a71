// Which font file has which characters, learnt once from each file's character map.
#include "platform/font_catalog.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/temp_dir.hpp"

namespace bc {
namespace {

const std::filesystem::path FONTS = BC_TEST_FONT_DIR;
const std::filesystem::path THAI = FONTS / "truetype/noto/NotoSansThai-Regular.ttf";
const std::filesystem::path HEBREW = FONTS / "truetype/noto/NotoSansHebrew-Regular.ttf";
const std::filesystem::path CJK = FONTS / "opentype/noto/NotoSansCJK-Regular.ttc";

// The catalog is filled in the order broken, CJK, Thai, Hebrew, and that order must show in the
// answers, whatever the order of the characters asked for.
TEST(FontCatalog, NamesTheFacesThatAddACharacterInTheOrderLearnt) {
  for (const auto& font : {THAI, HEBREW, CJK}) {
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no " << font;
  }
  test::TempDir folder;
  test::make_file(folder.path() / "broken.ttf", 100);
  platform::FontCatalog catalog;
  // The broken file is learnt first and still counts as one of the four files, but it must never
  // turn up in an answer.
  for (const auto& file : {folder.path() / "broken.ttf", CJK, THAI, HEBREW}) catalog.learn(file);
  EXPECT_EQ(catalog.files_learnt(), 4u);

  struct Case {
    std::vector<char32_t> chars;
    std::vector<platform::FontFile> fonts;
  };
  // The second row asks for Hebrew, Thai, Chinese and gets CJK, Thai, Hebrew. In the third, CJK
  // covers both characters, so no second file is named.
  const std::vector<Case> cases = {
      {{0x0E01}, {{THAI, 0}}},                                         // ก
      {{0x05D0, 0x0E01, 0x4E2D}, {{CJK, 0}, {THAI, 0}, {HEBREW, 0}}},  // א ก 中
      {{0x0416, 0x4E2D}, {{CJK, 0}}},                                  // Ж 中: one face has both
      {{0x0378}, {}},                                                  // no character at all
      {{}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<platform::FontFile> found = catalog.fonts_for(c.chars);
    // Stops the test on a length mismatch, since the loop indexes the expected list by the found
    // one's size.
    ASSERT_EQ(found.size(), c.fonts.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].path, c.fonts[i].path);
      EXPECT_EQ(found[i].face, c.fonts[i].face);
    }
  }
  EXPECT_EQ(catalog.files_learnt(), 4u) << "answers come from memory";
}

}  // namespace
}  // namespace bc
