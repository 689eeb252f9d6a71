// Names in every script get real glyphs: noted as drawn, then the atlas grows.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font_files.hpp"
#include "support/temp_dir.hpp"
#include "ui/fit_text.hpp"
#include "ui/font_supply.hpp"
#include "ui/fonts.hpp"
#include "ui/glyph_demand.hpp"

namespace bc {
namespace {

// The characters of a text that need a glyph, repeats included. Spaces and control characters are
// left out, as they draw nothing.
std::vector<ImWchar> chars_of(std::string_view text) {
  std::vector<ImWchar> chars;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    unsigned int c = 0;
    // The return value is the number of bytes read, so each step moves on by one whole character.
    at += ImTextCharFromUtf8(&c, at, end);
    // ImWchar has 16 bits by default, so the cast suits the names in these tests, which stay at or
    // below U+FFFF.
    if (c > ' ') chars.push_back(static_cast<ImWchar>(c));
  }
  return chars;
}

// Fonts are found by the number of their Face, so the atlas must hold them in the order of the
// enumeration. Ask again after a growth instead of keeping the pointer.
ImFont* face_of(ImFontAtlas& atlas, ui::Face face) { return atlas.Fonts[static_cast<int>(face)]; }

// What the tree, list and legend do with a name (fit it to a width), then what
// the window does between frames.
void draw_then_grow(ImFontAtlas& atlas, ui::FontSupply& supply, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // At 4000 pixels the names are not cut, so their characters are looked up to the end. The
    // results are dropped: what counts is that missing characters get noted.
    ui::fit_text(name, 4000.0f, face_of(atlas, ui::Face::Body));
    ui::visible_prefix(name, 4000.0f, face_of(atlas, ui::Face::Size12), 12.0f);
  }
  // Comes after all the drawing, since growth works from the characters noted so far.
  ui::grow_font_atlas(atlas, supply);
}

struct Script {
  const char* script;
  const char* name;
};

// The script's name in test listings, rather than the record's bytes.
void PrintTo(const Script& s, std::ostream* os) { *os << s.script; }

class ScriptNames : public ::testing::TestWithParam<Script> {};

TEST_P(ScriptNames, EveryCharacterHasARealGlyphInTheFacesOfNames) {
  const Script& s = GetParam();
  const std::vector<ImWchar> chars = chars_of(s.name);
  // Finds out whether this system can cover the script at all. It is kept apart from the supply
  // below, which must learn of the characters through drawing alone.
  ui::FontSupply probe(platform::system_fonts_for);
  if (!probe.add(chars).empty()) GTEST_SKIP() << "no font on this system covers " << s.script;

  ui::FontSupply supply(platform::system_fonts_for);
  const std::unique_ptr<ImFontAtlas> atlas = ui::build_font_atlas(supply);
  // Names are drawn in Body and Size12, yet the loop below also asks Strong: growth has to extend
  // that face too, though no name was drawn in it.
  draw_then_grow(*atlas, supply, {s.name});
  // The tree, list, legend, header and tooltips draw names in Body and Strong, the tiles in Size12.
  for (const ui::Face face : {ui::Face::Body, ui::Face::Strong, ui::Face::Size12}) {
    for (const ImWchar c : chars) {
      // A plain lookup would return the replacement glyph for a missing character and hide the
      // failure; this one returns null.
      EXPECT_NE(face_of(*atlas, face)->FindGlyphNoFallback(c), nullptr)
          << s.script << ": U+" << std::hex << static_cast<unsigned>(c) << " in face " << static_cast<int>(face);
    }
  }
  // Anything still noted would call for another rebuild in the next frame.
  EXPECT_FALSE(ui::glyphs_wanted());
}

// The last argument turns the script into part of the test's name, where only letters, digits and
// underscores are allowed; hence "ControlPictures" in one word.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptNames,
                         ::testing::Values(Script{"Latin", "Łódź Dvořák Ørsted Şişli"},
                                           Script{"Greek", "Αθήνα Ελληνικά"},
                                           Script{"Cyrillic", "Ёлка Україна Ђурђевак"}, Script{"Armenian", "Հայաստան"},
                                           Script{"Georgian", "საქართველო"}, Script{"Hebrew", "עברית שלום"},
                                           Script{"Arabic", "العربية مرحبا"}, Script{"Devanagari", "हिन्दी नमस्ते"},
                                           Script{"Thai", "ภาษาไทย"}, Script{"Chinese", "中文文件夹"},
                                           Script{"Japanese", "ひらがなカタカナ漢字"}, Script{"Korean", "한국어 폴더"},
                                           Script{"ControlPictures", "two␊lines␉tab"}),
                         [](const ::testing::TestParamInfo<Script>& param) { return std::string(param.param.script); });

TEST(GlyphAtlas, ACharacterNoFontHasIsNotAskedForAgain) {
  ui::FontSupply supply(platform::system_fonts_for);
  const std::unique_ptr<ImFontAtlas> atlas = ui::build_font_atlas(supply);
  const std::string unassigned = "a\xCD\xB8z";  // U+0378, no character at all
  ui::fit_text(unassigned, 500.0f, face_of(*atlas, ui::Face::Body));
  EXPECT_TRUE(ui::glyphs_wanted());
  // Kept to show after the call that the texture was left as it was.
  const ImTextureID texture = atlas->TexID;
  const int height = atlas->TexHeight;
  EXPECT_FALSE(ui::grow_font_atlas(*atlas, supply)) << "nothing to draw it with: no rebuild";
  EXPECT_EQ(atlas->TexHeight, height);
  EXPECT_EQ(atlas->TexID, texture);

  // The running count shows more than glyphs_wanted can: it would also reveal a character noted
  // again and dropped in between. Without a memory of what is absent, each frame would start
  // another search through the fonts.
  const std::uint64_t noted = ui::glyph_wants_noted();
  for (int frame = 0; frame < 3; ++frame) ui::fit_text(unassigned, 500.0f, face_of(*atlas, ui::Face::Body));
  EXPECT_FALSE(ui::glyphs_wanted());
  EXPECT_EQ(ui::glyph_wants_noted(), noted);
}

TEST(GlyphAtlas, LatinAndCyrillicNamesBringNoOtherScript) {
  ui::FontSupply supply(platform::system_fonts_for);
  const std::unique_ptr<ImFontAtlas> atlas = ui::build_font_atlas(supply);
  const std::vector<std::string> names = {"Łódź Dvořák", "Ёлка", "Ştefan Ţară", "Ǆemal"};
  draw_then_grow(*atlas, supply, names);
  // May hold repeats, which do no harm as it is only searched and walked.
  std::vector<ImWchar> named;
  for (const std::string& name : names) {
    for (const ImWchar c : chars_of(name)) named.push_back(c);
  }
  EXPECT_TRUE(supply.fallbacks().empty()) << "the embedded faces have them all";
  const ImWchar* fixed = ui::glyph_ranges();
  const auto fixed_or_named = [&](ImWchar c) {
    if (c == '\t') return true;  // the toolkit makes its own
    // The ranges are pairs of first and last character, both inclusive, ended by a zero; hence the
    // step of two.
    for (const ImWchar* r = fixed; r[0] != 0; r += 2) {
      if (c >= r[0] && c <= r[1]) return true;
    }
    return std::find(named.begin(), named.end(), c) != named.end();
  };
  // Looks for glyphs too many, in all faces. A script pulled in whole for the sake of one letter
  // would show up here.
  for (const ImFont* face : atlas->Fonts) {
    for (const ImFontGlyph& glyph : face->Glyphs) {
      EXPECT_TRUE(fixed_or_named(static_cast<ImWchar>(glyph.Codepoint))) << "U+" << std::hex << glyph.Codepoint;
    }
  }
  // The other direction: without it, an atlas that had added nothing would pass the loop above.
  for (const ImWchar c : named) EXPECT_NE(face_of(*atlas, ui::Face::Body)->FindGlyphNoFallback(c), nullptr);
}

// Windows has no font index: every file of its font folder is a candidate.
TEST(FontSupply, FindsCharactersInAFolderOfFonts) {
  const std::filesystem::path sources = BC_TEST_FONT_DIR;
  const std::filesystem::path thai = sources / "truetype/noto/NotoSansThai-Regular.ttf";
  const std::filesystem::path cjk = sources / "opentype/noto/NotoSansCJK-Regular.ttc";
  if (!std::filesystem::exists(thai) || !std::filesystem::exists(cjk)) GTEST_SKIP() << "no Noto fonts to copy";
  test::TempDir folder;
  std::filesystem::copy_file(thai, folder.path() / "thai.ttf");
  std::filesystem::copy_file(cjk, folder.path() / "cjk.ttc");
  // A file that offers no character must be passed over without spoiling the search in the other
  // two.
  test::make_file(folder.path() / "broken.ttf", 100);

  // This finder ignores the characters asked for and hands over the whole folder, so the supply
  // itself has to find out which file has what.
  ui::FontSupply supply(
      [&](std::span<const char32_t>, std::stop_token) { return platform::font_folder_files(folder.path()); });
  const std::vector<ImWchar> asked = {0x0E01, 0x4E2D, 0x0378, 0x0416};  // ก 中, nothing, Ж
  const std::vector<ImWchar> absent = supply.add(asked);
  EXPECT_EQ(absent, std::vector<ImWchar>{0x0378});
  // Sorted by character, unlike the order asked in, and without U+0378, which no font could
  // supply.
  EXPECT_EQ(supply.extra(), (std::vector<ImWchar>{0x0416, 0x0E01, 0x4E2D}));
  // One fallback each for the Thai and the Chinese character; Ж needs none, as the embedded faces
  // have Cyrillic.
  ASSERT_EQ(supply.fallbacks().size(), 2u);

  const std::unique_ptr<ImFontAtlas> atlas = ui::build_font_atlas(supply);
  // Nothing was drawn here: an atlas built from a supply that already has extra characters
  // includes them from the start.
  for (const ImWchar c : supply.extra()) EXPECT_NE(face_of(*atlas, ui::Face::Strong)->FindGlyphNoFallback(c), nullptr);
}

}  // namespace
}  // namespace bc
