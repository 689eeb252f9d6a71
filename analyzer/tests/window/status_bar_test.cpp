// The status bar as drawn: texts, colours and the hint at the right end.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/navigation.hpp"
#include "app/status_line.hpp"
#include "gui/harness.hpp"
#include "ui/color.hpp"
#include "ui/repaint.hpp"
#include "ui/style.hpp"
#include "window/host.hpp"

namespace bc {
namespace {

constexpr const char* HINT = STATUS_HINT;

// Draws the status bar as the window does, twice so its height has settled.
void show(test::GuiHarness& gui, window::ImGuiHost& host, const StatusInputs& in) {
  gui.frames(2, [&] { host.status_bar(in); });
}

TEST(StatusBar, ScanningShowsDriveInAccentAndAsksForFrames) {
  test::GuiHarness gui;
  window::ImGuiHost host;
  StatusInputs in;
  in.drive = path_from_utf8("/");
  in.busy = true;
  in.scanning = true;
  // Takes any request left from before, so the one checked at the end can only come from drawing
  // this bar.
  ui::take_repaint_request();
  show(gui, host, in);
  const auto text = gui.find("Сканирование диска " + drive_label(in.drive) + "… 0 файлов · 0 Б");
  ASSERT_TRUE(text) << gui.dump();
  EXPECT_EQ(text->color, ui::to_imgui(ACCENT));
  EXPECT_TRUE(ui::take_repaint_request()) << "the spinner keeps frames coming";
}

// Width of what is drawn in colour to the right of x: the progress bar's fill.
float accent_span_right_of(const ImDrawData& data, float x, ImU32 color) {
  // The bounds start crossed: with no matching vertex hi stays below lo and the result is 0, which
  // is what an empty bar must give.
  float lo = 1e9f;
  float hi = -1e9f;
  for (int i = 0; i < data.CmdListsCount; ++i) {
    for (const ImDrawVert& v : data.CmdLists[i]->VtxBuffer) {
      // The scan text has the accent colour too, so x has to be that text's right edge; otherwise
      // its glyphs would widen the span.
      if (v.col != color || v.pos.x <= x) continue;
      lo = std::min(lo, v.pos.x);
      hi = std::max(hi, v.pos.x);
    }
  }
  return hi > lo ? hi - lo : 0.0f;
}

// The full bar is 140 wide: fraction 0 gives no fill, 0.5 gives 70 and 0.99 gives 138.6, each
// within 3 pixels.
TEST(StatusBar, ProgressBarBesideTheScanFigures) {
  for (const float fraction : {0.0f, 0.5f, 0.99f}) {
    test::GuiHarness gui;
    window::ImGuiHost host;
    StatusInputs in;
    in.drive = path_from_utf8("/");
    in.busy = true;
    in.scanning = true;
    // The text checked below uses the first and last figures: 1536 bytes are 1536 / 1024 = 1.5 КБ.
    in.progress = {412315, 10, 1536};
    in.fraction = fraction;
    show(gui, host, in);
    const auto text = gui.find_containing("412315 файлов · 1.5 КБ");
    ASSERT_TRUE(text) << gui.dump();
    const float fill = accent_span_right_of(*gui.draw_data(), text->max.x, ui::to_imgui(ACCENT));
    EXPECT_NEAR(fill, 140.0f * fraction, 3.0f) << fraction;
    const auto hint = gui.find_containing("правый щелчок — меню");
    ASSERT_TRUE(hint) << gui.dump();
    EXPECT_NEAR(hint->min.y, text->min.y, 0.5f) << "the bar leaves the row's texts on one line";
  }
}

// The flags pick the text: busy without scanning is a folder load, neither flag and no root is the
// idle text, and has_root brings the figures. The hint must show in every one of these states.
TEST(StatusBar, EachStateShowsItsTexts) {
  struct Case {
    const char* name;
    StatusInputs in;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  };
  StatusInputs folder;
  folder.busy = true;
  StatusInputs empty;
  StatusInputs figures;
  figures.has_root = true;
  // 83456 ms is 83.456 s, shown with one decimal as 83.5.
  figures.scan_ms = 83456;
  figures.files = 1234567;
  figures.dirs = 89;
  const Case cases[] = {
      {"folder scan", folder, {"Загрузка папки… 0 файлов"}, {"Готово к сканированию", "Файлов: 0"}},
      {"no tree", empty, {"Готово к сканированию"}, {"Загрузка папки…"}},
      {"figures", figures, {"Скан за 83.5 с", "Файлов: 1234567", "Папок: 89"}, {"Готово к сканированию"}},
  };
  for (const Case& c : cases) {
    test::GuiHarness gui;
    window::ImGuiHost host;
    show(gui, host, c.in);
    for (const std::string& text : c.shown) EXPECT_TRUE(gui.find(text)) << c.name << ": " << text << "\n" << gui.dump();
    for (const std::string& text : c.absent) EXPECT_FALSE(gui.find(text)) << c.name << ": " << text;
    const auto hint = gui.find(HINT);
    ASSERT_TRUE(hint) << c.name << "\n" << gui.dump();
    EXPECT_EQ(hint->color, ui::to_imgui(ui::TEXT_WEAK));
  }
}

TEST(StatusBar, SitsAtTheBottomWithTheHintAtTheRightEnd) {
  test::GuiHarness gui(ImVec2(1040, 660));
  window::ImGuiHost host;
  StatusInputs in;
  in.has_root = true;
  show(gui, host, in);
  const auto hint = gui.find(HINT);
  const auto time = gui.find("Скан за 0.0 с");
  ASSERT_TRUE(hint && time) << gui.dump();
  // The hint ends 8 short of the window's right edge, at 1032.
  EXPECT_NEAR(hint->max.x, 1040.0f - 8.0f, 1.0f);
  // The text's top lies within the last 20 pixels of the 660 high window.
  EXPECT_GT(time->min.y, 660.0f - 20.0f);
  EXPECT_NEAR(time->min.y, hint->min.y, 0.5f);
  EXPECT_LT(time->max.x, hint->min.x);
}

}  // namespace
}  // namespace bc

namespace bc {
namespace {

TEST(StatusBar, HintIsCutWithEllipsisWhenTheWindowIsNarrow) {
  test::GuiHarness gui(ImVec2(760, 480));
  window::ImGuiHost host;
  StatusInputs in;
  in.has_root = true;
  in.scan_ms = 83456;
  in.files = 482113;
  in.dirs = 61204;
  show(gui, host, in);
  const auto dirs = gui.find("Папок: 61204");
  // Searched by a part of it, since the cut text no longer equals the whole hint.
  const auto hint = gui.find_containing("правый щелчок — меню");
  ASSERT_TRUE(dirs && hint) << gui.dump();
  EXPECT_NE(hint->text, HINT);
  // The ellipsis takes several bytes in UTF-8, so the tail is cut by its byte length, not by one
  // character.
  EXPECT_EQ(hint->text.substr(hint->text.size() - std::string("…").size()), "…") << hint->text;
  EXPECT_GT(hint->min.x, dirs->max.x);
  // Only an upper bound, 752.5: a cut text may end short of the margin, as whole characters are
  // dropped.
  EXPECT_LE(hint->max.x, 760.0f - 8.0f + 0.5f);
}

}  // namespace
}  // namespace bc
