// Fitting one line of text into a width with the program's real faces.
#include "ui/fit_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gui/harness.hpp"
#include "ui/fonts.hpp"

namespace bc {
namespace {

// Width of the text on one line: with FLT_MAX as the limit and 0 as the wrap width, the toolkit
// neither stops early nor wraps. Both ends are passed because a string_view need not be followed
// by a zero byte.
float measured(const ImFont* face, float size, std::string_view text) {
  return face->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

// The plain definition: measure the whole text, then every prefix ending on a
// character boundary, and keep the longest that leaves room for "…".
std::string fitted_by_measuring_everything(std::string_view text, float max_width, const ImFont* face, float size) {
  if (measured(face, size, text) <= max_width) return std::string(text);
  // room is negative when the width cannot hold the ellipsis. No prefix fits then, kept stays 0
  // and a lone ellipsis comes back although it is too wide, so this function serves as a yardstick
  // only for widths that hold at least the ellipsis.
  const float room = max_width - measured(face, size, ui::ELLIPSIS);
  std::size_t kept = 0;
  for (std::size_t end = 1; end < text.size(); ++end) {
    // Bytes of the form 10xxxxxx continue a character, and a cut before one would split it. In
    // "Па", bytes D0 9F D0 B0, the ends 1 and 3 are skipped and 2 is tried.
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
    // Ends grow, so the last one that fits is the longest. The full length is not tried: the whole
    // text is already known to be too wide.
    if (measured(face, size, text.substr(0, end)) <= room) kept = end;
  }
  return std::string(text.substr(0, kept)) + std::string(ui::ELLIPSIS);
}

TEST(FitText, CutsWhereMeasuringEveryPrefixWould) {
  test::GuiHarness gui;
  const std::vector<std::string_view> names = {"",
                                               "Папка",
                                               "Program Files",
                                               "Оченьдлинноеимяпапки",
                                               "a very long file name that cannot possibly fit.txt",
                                               "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
                                               "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                                               "смешанный mixed текст — with ↑ signs · и ©",
                                               "\xEF\xBF\xBD\xEF\xBF\xBD name from invalid bytes"};
  const float widths[] = {14.0f, 20.0f, 33.5f, 60.0f, 80.0f, 123.25f, 200.0f, 1000.0f};
  const ui::Face faces[] = {ui::Face::Body, ui::Face::Strong, ui::Face::Size12};
  for (const ui::Face face_id : faces) {
    const ImFont* face = ui::font(face_id);
    for (const std::string_view name : names) {
      for (const float width : widths) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(face_id) << " '" << name << "' in " << width);
        const ui::FittedText fitted = ui::fit_text(name, width, face);
        const std::string expected = fitted_by_measuring_everything(name, width, face, face->FontSize);
        EXPECT_EQ(fitted.text, expected);
        // An uncut name must come back unchanged, and a changed one must say so; the empty name
        // counts as uncut.
        EXPECT_EQ(fitted.cut, expected != name);
        // Compared exactly: the reported width must be the very float the toolkit measures for the
        // returned text, the ellipsis included.
        EXPECT_EQ(fitted.width, measured(face, face->FontSize, fitted.text));
        EXPECT_LE(fitted.width, width);
      }
    }
  }
}

TEST(FitText, NothingWhenNotEvenTheEllipsisFits) {
  test::GuiHarness gui;
  const ImFont* face = ui::font(ui::Face::Body);
  const float ellipsis = measured(face, face->FontSize, ui::ELLIPSIS);
  // Half a pixel too little for the ellipsis gives an empty text, and cut is what tells it from an
  // empty name. The check relies on Ж being wider than this, or it would be returned whole.
  const ui::FittedText none = ui::fit_text("Ж", ellipsis - 0.5f, face);
  EXPECT_TRUE(none.cut);
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.width, 0.0f);
  // At exactly the ellipsis's width no room is left for a letter, so the ellipsis stands alone.
  EXPECT_EQ(ui::fit_text("ЖЖЖЖ", ellipsis, face).text, "…");
  // Widths of zero or below are valid input and give an empty text.
  EXPECT_EQ(ui::fit_text("Ж", -5.0f, face).text, "");
  EXPECT_EQ(ui::fit_text("", 0.0f, face).text, "");
}

// Characters of no width (here carriage returns, which ImGui skips) would let a
// text of any length "fit": it is cut once it has more characters than the
// width could hold of the narrowest ones.
TEST(FitText, LooksAtNoMoreCharactersThanTheWidthHolds) {
  test::GuiHarness gui;
  const ImFont* face = ui::font(ui::Face::Body);
  // One byte per character, so the byte sizes checked below bound the number of characters, out of
  // more than a million.
  const std::string invisible(1u << 20, '\r');
  const ui::FittedText fitted = ui::fit_text(invisible, 100.0f, face);
  EXPECT_TRUE(fitted.cut);
  EXPECT_LT(fitted.text.size(), 200u);
  EXPECT_LE(fitted.width, 100.0f);
  // The same bound holds for visible_prefix, which cuts without an ellipsis.
  const std::string_view visible = ui::visible_prefix(invisible, 100.0f, face, face->FontSize);
  EXPECT_LT(visible.size(), 200u);
}

// Cut from the left: "…" and the longest suffix that fits after it.
TEST(FitTextLeft, KeepsTheLongestSuffixThatFits) {
  test::GuiHarness gui;
  const std::vector<std::string_view> paths = {"",
                                               "/",
                                               "/home/anna",
                                               "/home/anna/Видео/Отпуск 2025",
                                               "C:\\Users\\Анна\\AppData\\Local\\Temp",
                                               "смешанный mixed ↑ · ©"};
  const float widths[] = {14.0f, 20.0f, 33.5f, 60.0f, 123.25f, 1000.0f};
  const ImFont* face = ui::font(ui::Face::Body);
  const float size = face->FontSize;
  for (const std::string_view path : paths) {
    for (const float width : widths) {
      SCOPED_TRACE(::testing::Message() << "'" << path << "' in " << width);
      std::string expected(path);
      if (measured(face, size, path) > width) {
        const float room = width - measured(face, size, ui::ELLIPSIS);
        // Stands for an empty suffix: if nothing fits beside the ellipsis, the expected text is
        // the ellipsis alone.
        std::size_t kept = path.size();
        // The test comes before the decrement, so start runs from the last byte down to 0 without
        // the unsigned index wrapping. Suffixes grow on the way, and the last one that fits is the
        // longest.
        for (std::size_t start = path.size(); start-- > 0;) {
          if ((static_cast<unsigned char>(path[start]) & 0xC0) == 0x80) continue;
          if (measured(face, size, path.substr(start)) <= room) kept = start;
        }
        expected = std::string(ui::ELLIPSIS) + std::string(path.substr(kept));
      }
      const ui::FittedText fitted = ui::fit_text_left(path, width, face);
      EXPECT_EQ(fitted.text, expected);
      EXPECT_EQ(fitted.cut, expected != path);
      EXPECT_LE(fitted.width, width);
    }
  }
  // As with fit_text, there is no text at all when the ellipsis itself does not fit.
  EXPECT_EQ(ui::fit_text_left("ЖЖЖЖ", measured(face, size, ui::ELLIPSIS) - 0.5f, face).text, "");
}

// Both slashes count on every platform, since the paths below come in both styles.
bool is_separator_char(char c) { return c == '/' || c == '\\'; }

// A path's lines: each fits, ends after a separator unless it is a piece of one
// name too wide for a line, and takes all it can.
TEST(WrapPath, BreaksAfterSeparatorsAndTakesAllThatFits) {
  test::GuiHarness gui;
  const std::vector<std::string> paths = {
      "",
      "/",
      "/home/anna/Видео/Отпуск 2025/photos.2023.tar.gz",
      "C:\\Users\\Анна\\AppData\\Local\\Temp\\a.b.c",
      "/a/очень.длинное.имя.без.разделителей.которое.не.помещается.в.строку/b",
  };
  const float widths[] = {40.0f, 100.0f, 200.0f, 1000.0f};
  const ImFont* face = ui::font(ui::Face::Strong);
  const float size = face->FontSize;
  for (const std::string& path : paths) {
    for (const float width : widths) {
      SCOPED_TRACE(::testing::Message() << "'" << path << "' in " << width);
      const std::vector<std::string_view> lines = ui::wrap_path(path, width, face);
      std::string joined;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        joined += line;
        EXPECT_LE(measured(face, size, line), width) << line;
        // Leaves before the checks that need a following line. It also lets an empty path come
        // back as one empty line or as no line.
        if (i + 1 == lines.size()) break;
        EXPECT_FALSE(line.empty());
        const std::string_view next = lines[i + 1];
        // Becomes the line plus the smallest piece it could still have taken from the next one. If
        // that fits, the break came too early.
        std::string longer(line);
        if (is_separator_char(line.back())) {
          // After a separator the next piece is a name with its own separator: for "/home/"
          // followed by "anna/Видео/", end is 4 and "anna/" is added. Without a separator the
          // whole next line is the piece.
          const std::size_t end = next.find_first_of("/\\");
          longer += next.substr(0, end == std::string_view::npos ? next.size() : end + 1);
        } else {
          // A line that stops inside a name must hold nothing but a piece of that name; had it a
          // separator, the break belonged there.
          EXPECT_EQ(line.find_first_of("/\\"), std::string_view::npos) << line << ": cut where a separator was";
          // Inside a name the next piece is a single character: its first byte and the
          // continuation bytes after it. For ч, bytes D1 87, end goes from 1 to 2.
          std::size_t end = 1;
          while (end < next.size() && (static_cast<unsigned char>(next[end]) & 0xC0) == 0x80) ++end;
          longer += next.substr(0, end);
        }
        EXPECT_GT(measured(face, size, longer), width) << line << " could take more";
      }
      // Nothing is lost, doubled or trimmed at the breaks, not even the space in "Отпуск 2025".
      EXPECT_EQ(joined, path);
    }
  }
}

TEST(VisiblePrefix, ReachesPastTheEdgeOrIsTheWholeText) {
  test::GuiHarness gui;
  const ImFont* face = ui::font(ui::Face::Size12);
  const float size = 12.0f;
  EXPECT_EQ(ui::visible_prefix("short", 200.0f, face, size), "short");
  std::string huge;
  while (huge.size() < (10u << 20)) huge += "очень-длинное-имя-";
  const std::string_view shown = ui::visible_prefix(huge, 200.0f, face, size);
  EXPECT_LT(shown.size(), 1000u);
  EXPECT_EQ(huge.substr(0, shown.size()), shown);
  EXPECT_GT(measured(face, size, shown), 200.0f + size) << "everything that can show is drawn";
  // Looks at the first byte left out, which must begin a character. The index is valid even if the
  // whole string were shown, as a std::string can be read at its size.
  EXPECT_NE(static_cast<unsigned char>(huge[shown.size()]) & 0xC0, 0x80u) << "ends on a character boundary";
}

}  // namespace
}  // namespace bc
