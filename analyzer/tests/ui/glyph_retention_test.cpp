// The atlas keeps the characters on screen and a bounded number of recent ones.
#include "ui/glyph_retention.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/font_files.hpp"
#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/glyph_demand.hpp"

namespace bc {
namespace {

TEST(GlyphRetention, OnScreenAlwaysThenTheMostRecentWithinTheBudget) {
  // Last drawn in frame: a 9 (on screen), b 7, c 8, d 9 (on screen), e never.
  const std::map<ImWchar, std::uint32_t> drawn = {{'a', 9}, {'b', 7}, {'c', 8}, {'d', 9}, {'e', 0}};
  // at() throws for a character missing from the map, so a question about one that was not passed
  // in fails the test.
  const auto last_drawn = [&](ImWchar c) { return drawn.at(c); };
  // Given in descending order, while the expected lists are ascending: the result is sorted by
  // character, not by input order or by time.
  const std::vector<ImWchar> chars = {'e', 'd', 'c', 'b', 'a'};
  struct Case {
    std::size_t budget;
    std::vector<ImWchar> kept;
  };
  const std::vector<Case> cases = {
      {0, {'a', 'd'}},                  // on screen beyond the budget
      {2, {'a', 'd'}},                  //
      {3, {'a', 'c', 'd'}},             // then the latest drawn
      {4, {'a', 'b', 'c', 'd'}},        //
      {5, {'a', 'b', 'c', 'd', 'e'}},   //
      {99, {'a', 'b', 'c', 'd', 'e'}},  //
  };
  // 9 is the current frame, so a and d count as on screen. With a budget of 3 they leave one
  // place, which goes to c, drawn in frame 8, ahead of b from frame 7.
  for (const Case& c : cases) EXPECT_EQ(ui::glyphs_to_keep(chars, last_drawn, 9, c.budget), c.kept) << c.budget;
  EXPECT_TRUE(ui::glyphs_to_keep({}, last_drawn, 9, 5).empty());
}

// Encodes a character in three bytes, which is right for U+0800 to U+FFFF only. U+4E00 becomes E4
// B8 80.
std::string utf8(unsigned c) {
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

// Folder k: 100 names of four ideographs of its own, 400 characters.
std::vector<std::string> folder_names(int k) {
  std::vector<std::string> names;
  // Folders do not overlap: folder 0 starts at U+4E00, folder 1 at U+4F90, 400 further on.
  unsigned c = 0x4E00 + 400u * static_cast<unsigned>(k);
  for (int i = 0; i < 100; ++i) {
    std::string name;
    for (int j = 0; j < 4; ++j) name += utf8(c++);
    names.push_back(name);
  }
  return names;
}

TEST(GlyphAtlas, BrowsingFoldersOfNewCharactersKeepsTheAtlasBounded) {
  ui::FontSupply supply(platform::system_fonts_for);
  const std::vector<ImWchar> probe = {0x4E00, 0x5000};
  // A throwaway supply does the asking, so the one under test starts without fallbacks. add
  // returns the characters no font has.
  if (!ui::FontSupply(platform::system_fonts_for).add(probe).empty()) GTEST_SKIP() << "no font has CJK";
  const std::unique_ptr<ImFontAtlas> atlas = ui::build_font_atlas(supply);
  ImFont* body = atlas->Fonts[static_cast<int>(ui::Face::Body)];
  const int fixed = body->Glyphs.Size;
  const auto shown = [&](int k) {
    // The width leaves the names uncut; the call is made for its side effect of noting characters
    // that lack a glyph.
    for (const std::string& name : folder_names(k)) ui::fit_text(name, 4000.0f, body);
  };
  // Captures body by reference, so it looks in the current face once body is reassigned.
  const auto has = [&](unsigned c) { return body->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr; };

  constexpr int FOLDERS = 6;  // 2400 characters
  for (int k = 0; k < FOLDERS; ++k) {
    shown(k);
    ASSERT_TRUE(ui::grow_font_atlas(*atlas, supply));
    // Fetched again after each growth, because a rebuild may replace the font objects.
    body = atlas->Fonts[static_cast<int>(ui::Face::Body)];
    EXPECT_LE(body->Glyphs.Size, fixed + static_cast<int>(ui::KEPT_GLYPHS)) << "after folder " << k;
    for (const unsigned c : {0u, 200u, 399u}) EXPECT_TRUE(has(0x4E00 + 400u * k + c)) << "folder " << k;
  }
  // Both checks depend on the size of KEPT_GLYPHS: a budget with room for all 2400 characters
  // would keep the first folder too.
  EXPECT_TRUE(has(0x4E00 + 400u * (FOLDERS - 2))) << "the folder before stays";
  EXPECT_FALSE(has(0x4E00)) << "the first folder's characters were dropped";

  shown(0);
  EXPECT_TRUE(ui::glyphs_wanted()) << "drawn again, they are noted again";
  ASSERT_TRUE(ui::grow_font_atlas(*atlas, supply));
  body = atlas->Fonts[static_cast<int>(ui::Face::Body)];
  EXPECT_TRUE(has(0x4E00));
  EXPECT_TRUE(has(0x4E00 + 399));
}

}  // namespace
}  // namespace bc
