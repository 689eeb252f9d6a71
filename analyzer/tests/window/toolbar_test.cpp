// The toolbar as drawn and clicked.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/navigation.hpp"
#include "gui/harness.hpp"
#include "gui/shapes.hpp"
#include "support/temp_dir.hpp"
#include "ui/color.hpp"
#include "ui/scale.hpp"
#include "window/host.hpp"
#include "window/window_options.hpp"

namespace bc {
namespace {

constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;
const ImU32 WHITE = IM_COL32(255, 255, 255, 255);
const ImU32 DARK_GREY = IM_COL32(40, 40, 40, 255);

// The toolbar's part of a frame: drawn from the state, its command carried out at once.
void toolbar_step(App& app, FrameHost& host) {
  if (const std::optional<Command> command = host.toolbar(toolbar_inputs(app))) carry_out(app, *command, host);
}

class Toolbar : public ::testing::Test {
 protected:
  Toolbar() {
    std::filesystem::create_directories(dir_.path() / "a");
    std::filesystem::create_directories(dir_.path() / "b");
    drive_a_ = dir_.path() / "a";
    drive_b_ = dir_.path() / "b";
    app_.drives = {display_text(drive_a_), display_text(drive_b_)};
    app_.drive = drive_a_;
    app_.current = drive_a_;
    gui_.frames(2, draw_);
  }

  // The drive chooser sits between the rescan button and the first view button.
  ImVec2 chooser_centre() const {
    const auto rescan = gui_.find("Пересканировать");
    const auto tiles = gui_.find("Плитки");
    EXPECT_TRUE(rescan && tiles) << gui_.dump();
    if (!rescan || !tiles) return ImVec2(0, 0);
    return ImVec2((rescan->max.x + tiles->min.x) / 2.0f, tiles->centre().y);
  }

  // An entry of the open list: drawn after the toolbar, whose closed chooser may show the same text.
  std::optional<test::DrawnText> listed(const Path& drive) const {
    std::optional<test::DrawnText> last;
    for (const test::DrawnText& t : gui_.texts()) {
      if (t.text == display_text(drive)) last = t;
    }
    return last;
  }

  test::TempDir dir_;
  Path drive_a_;
  Path drive_b_;
  App app_;
  window::ImGuiHost host_;
  test::GuiHarness gui_;
  test::GuiHarness::Draw draw_ = [this] { toolbar_step(app_, host_); };
};

// The chooser keeps its width for short labels and grows so a mount path shows whole.
TEST_F(Toolbar, DriveChooserFitsItsLongestLabel) {
  struct Case {
    const char* drive;
    bool wider;
  };
  for (const Case& c : {Case{"/", false}, Case{"/media/user/Backup", true}}) {
    SCOPED_TRACE(c.drive);
    app_.drive = path_from_utf8(c.drive);
    app_.drives = {c.drive};
    gui_.frames(2, draw_);
    const auto rescan = gui_.find("Пересканировать");
    const auto tiles = gui_.find("Плитки");
    const auto label = gui_.find(drive_label(app_.drive));
    ASSERT_TRUE(rescan && tiles && label) << gui_.dump();
    // Between the centres of the rescan button (170 wide) and of the first view
    // button (its label and 8 each side): half of each, the chooser and two gaps of 6.
    const float tiles_half = (tiles->max.x - tiles->min.x) / 2.0f + 8.0f;
    const float width = tiles->centre().x - rescan->centre().x - 85.0f - tiles_half - 12.0f;
    if (c.wider) {
      EXPECT_GT(width, 80.0f);
      EXPECT_LE(label->max.x, tiles->min.x) << "the label shows whole";
    } else {
      EXPECT_NEAR(width, 74.0f, 1.0f);
    }
  }
}

// The smallest window at each scale with a drive label far wider than the room
// left: the chooser gives up width, its label cut with "…" and whole in its tooltip,
// and every control of the row lies whole inside the window. Below, the drive's
// name gives up width so the disk figures show whole.
TEST(ToolbarAtMinimumWidth, EveryControlAndFigureStaysWhole) {
  const std::string drive = "/media/user/Резервная копия фотографий";
  for (const float scale : {1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE(scale);
    const ImVec2 display(static_cast<float>(ui::window_pixels(window::WINDOW_MIN_WIDTH, scale)),
                         static_cast<float>(ui::window_pixels(window::WINDOW_MIN_HEIGHT, scale)));
    test::GuiHarness gui(display, scale);
    App app;
    app.drive = path_from_utf8(drive);
    app.drives = {drive};
    app.current = app.drive;
    app.figures.disk_total = 500 * GIB;
    app.figures.disk_free = 380 * GIB;
    window::ImGuiHost host;
    const test::GuiHarness::Draw draw = [&] { toolbar_step(app, host); };
    gui.frames(3, draw);

    // Every fill of the row's controls: the accent ones and the white ones (the
    // chooser, the other view buttons and help).
    std::vector<Rect> fills = test::shapes_of_color(gui.draw_data(), ui::to_imgui(ACCENT));
    for (const Rect& r : test::shapes_of_color(gui.draw_data(), WHITE)) fills.push_back(r);
    const auto control_under = [&](const test::DrawnText& text) {
      std::optional<Rect> widest;
      for (const Rect& r : fills) {
        const ImVec2 c = text.centre();
        if (c.x >= r.min_x && c.x <= r.max_x && c.y >= r.min_y && c.y <= r.max_y &&
            (!widest || r.width() > widest->width())) {
          widest = r;
        }
      }
      return widest;
    };
    std::vector<test::DrawnText> labels;
    for (const char* label : {"Пересканировать", "Плитки", "Круги", "Список", "Файлы", "Типы", "Справка"}) {
      const auto text = gui.find(label);
      ASSERT_TRUE(text) << label << " is not drawn whole\n" << gui.dump();
      labels.push_back(*text);
    }
    // The chooser's text lies between the rescan button's and the first view button's.
    std::optional<test::DrawnText> chooser_text;
    for (const test::DrawnText& t : gui.texts()) {
      if (t.min.x > labels[0].max.x && t.max.x < labels[1].min.x && t.centre().y < labels[0].max.y) chooser_text = t;
    }
    ASSERT_TRUE(chooser_text) << gui.dump();
    // Only a mount point's label runs long: on Windows it is a drive letter.
    const bool long_label = drive_label(app.drive).size() > 20;
    if (long_label) {
      EXPECT_TRUE(chooser_text->text.starts_with("/media/")) << chooser_text->text;
      EXPECT_TRUE(chooser_text->text.ends_with("…")) << chooser_text->text;
    }
    labels.push_back(*chooser_text);
    for (const test::DrawnText& label : labels) {
      SCOPED_TRACE(label.text);
      const std::optional<Rect> control = control_under(label);
      ASSERT_TRUE(control);
      EXPECT_GE(control->min_x, 0.0f);
      EXPECT_LE(control->max_x, display.x);
      EXPECT_LE(label.max.x, control->max_x) << "the label ends inside its control";
    }

    for (const char* figure : {"Всего: 500 ГБ", "Занято: 120 ГБ · 24.0%", "Свободно: 380 ГБ · 76.0%"}) {
      const auto text = gui.find(figure);
      ASSERT_TRUE(text) << figure << " is not drawn whole\n" << gui.dump();
      EXPECT_LE(text->max.x, display.x);
    }
    if (!long_label) continue;
    const auto disk = gui.find_containing("Диск /media/");
    ASSERT_TRUE(disk) << gui.dump();
    EXPECT_TRUE(disk->text.ends_with("…")) << disk->text;

    // Resting on the chooser shows the whole label.
    gui.move_mouse(chooser_text->centre());
    for (float rested = 0.0f; rested < 1.0f; rested += gui.frame_time()) gui.frame(draw);
    EXPECT_TRUE(gui.find(drive)) << gui.dump();
  }
}

TEST_F(Toolbar, DiskLineWithFigures) {
  app_.figures.disk_total = 500 * GIB;
  app_.figures.disk_free = 380 * GIB;
  gui_.frame(draw_);
  EXPECT_TRUE(gui_.find("Всего: 500 ГБ")) << gui_.dump();
  const auto used = gui_.find("Занято: 120 ГБ · 24.0%");
  const auto free = gui_.find("Свободно: 380 ГБ · 76.0%");
  ASSERT_TRUE(used && free) << gui_.dump();
  EXPECT_EQ(used->color, ui::to_imgui(USED_COLOR));
  EXPECT_EQ(free->color, ui::to_imgui(FREE_COLOR));
  EXPECT_LT(used->max.x, free->min.x);
}

TEST_F(Toolbar, DiskLineWithoutFigures) {
  gui_.frame(draw_);
  EXPECT_TRUE(gui_.find("Всего: —")) << gui_.dump();
  EXPECT_TRUE(gui_.find("Занято: —")) << gui_.dump();
  EXPECT_TRUE(gui_.find("Свободно: —")) << gui_.dump();
  const auto drive = gui_.find("Диск " + drive_label(app_.drive));
  ASSERT_TRUE(drive) << gui_.dump();
  EXPECT_EQ(drive->color, IM_COL32(0, 0, 0, 255)) << "strong text";
}

TEST_F(Toolbar, RescanStartsAScanOfTheDriveWhenIdle) {
  const auto rescan = gui_.find("Пересканировать");
  ASSERT_TRUE(rescan) << gui_.dump();
  EXPECT_EQ(rescan->color, WHITE);
  gui_.click(rescan->centre(), draw_);
  EXPECT_TRUE(app_.scanning);
  EXPECT_TRUE(app_.scan_rx.has_value());
  EXPECT_TRUE(path_equal(app_.drive, drive_a_));
}

TEST_F(Toolbar, RescanIsDisabledWhileScanning) {
  app_.scanning = true;  // a scan outstanding elsewhere: no queue of ours to replace
  gui_.frame(draw_);
  const auto rescan = gui_.find("Пересканировать");
  ASSERT_TRUE(rescan) << gui_.dump();
  EXPECT_LT(rescan->color >> IM_COL32_A_SHIFT, 255u) << "drawn in the disabled look";
  gui_.click(rescan->centre(), draw_);
  EXPECT_FALSE(app_.scan_rx.has_value()) << "a disabled button starts nothing";
}

TEST_F(Toolbar, ChoosingADriveStartsItsScanOnlyWhenIdle) {
  for (const bool busy : {true, false}) {
    app_.scanning = busy;
    app_.drive = drive_a_;
    app_.scan_rx.reset();
    gui_.frames(2, draw_);
    gui_.click(chooser_centre(), draw_);
    gui_.frame(draw_);
    const auto entry = listed(drive_b_);
    ASSERT_TRUE(entry) << "the list is open\n" << gui_.dump();
    EXPECT_TRUE(listed(drive_a_)) << "every drive is listed";
    gui_.click(entry->centre(), draw_);
    if (busy) {
      EXPECT_TRUE(path_equal(app_.drive, drive_a_)) << "a drive chosen during a scan is dropped";
      EXPECT_FALSE(app_.scan_rx.has_value());
    } else {
      EXPECT_TRUE(path_equal(app_.drive, drive_b_));
      EXPECT_TRUE(app_.scanning);
      EXPECT_TRUE(app_.scan_rx.has_value());
    }
  }
}

// The disk line, drawn after the chooser, names the chosen drive in the frame of
// the choice; a drive chosen during a scan is dropped and never named.
TEST_F(Toolbar, ChosenDriveShowsInTheFrameOfTheChoice) {
  if (drive_label(drive_a_) == drive_label(drive_b_)) GTEST_SKIP() << "both folders lie on one drive letter";
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy);
    app_.scanning = busy;
    app_.drive = drive_a_;
    app_.scan_rx.reset();
    gui_.frames(2, draw_);
    gui_.click(chooser_centre(), draw_);
    gui_.frame(draw_);
    const auto entry = listed(drive_b_);
    ASSERT_TRUE(entry) << gui_.dump();
    gui_.click(entry->centre(), draw_);
    const Path& named = busy ? drive_a_ : drive_b_;
    const Path& other = busy ? drive_b_ : drive_a_;
    EXPECT_TRUE(gui_.find("Диск " + drive_label(named))) << gui_.dump();
    EXPECT_FALSE(gui_.find("Диск " + drive_label(other))) << gui_.dump();
  }
}

TEST_F(Toolbar, ChoosingTheSameDriveDoesNothing) {
  gui_.click(chooser_centre(), draw_);
  gui_.frame(draw_);
  const auto entry = listed(drive_a_);
  ASSERT_TRUE(entry) << gui_.dump();
  EXPECT_EQ(entry->color, WHITE) << "the current drive is marked selected";
  gui_.click(entry->centre(), draw_);
  EXPECT_FALSE(app_.scanning);
  EXPECT_FALSE(app_.scan_rx.has_value());
}

// Each entry of the open list, the current drive's (white on the accent) too,
// keeps its text readable over its fill at rest, under the pointer and pressed.
TEST_F(Toolbar, DriveListTextIsReadableInEveryState) {
  for (const Path& drive : {drive_a_, drive_b_}) {
    SCOPED_TRACE(display_text(drive));
    gui_.click(chooser_centre(), draw_);
    gui_.frame(draw_);
    const auto check = [&](const char* state) {
      SCOPED_TRACE(state);
      const auto text = listed(drive);
      ASSERT_TRUE(text) << gui_.dump();
      const auto fill = test::fill_at(gui_.draw_data(), text->centre());
      ASSERT_TRUE(fill);
      EXPECT_GE(test::contrast(text->color, *fill), 4.5) << std::hex << text->color << " on " << *fill;
    };
    check("at rest");
    gui_.move_mouse(listed(drive)->centre());
    gui_.frames(2, draw_);
    check("under the pointer");
    gui_.press();
    gui_.frame(draw_);
    check("pressed");
    gui_.move_mouse(ImVec2(1000, 600));  // let go elsewhere: nothing is chosen
    gui_.release();
    gui_.frame(draw_);
    ASSERT_TRUE(path_equal(app_.drive, drive_a_));
    gui_.click(ImVec2(1000, 600), draw_);  // and close the list
  }
}

TEST_F(Toolbar, ViewButtonSwitchesTheViewInTheSameFrame) {
  app_.view = ViewMode::List;
  gui_.frame(draw_);
  const auto tiles = gui_.find("Плитки");
  ASSERT_TRUE(tiles) << gui_.dump();
  EXPECT_EQ(tiles->color, DARK_GREY);
  EXPECT_EQ(gui_.find("Список")->color, WHITE);

  gui_.move_mouse(tiles->centre());
  gui_.frame(draw_);
  gui_.press();
  gui_.frame(draw_);
  EXPECT_EQ(app_.view, ViewMode::List);
  gui_.release();
  gui_.frame(draw_);
  // The click lands in the release frame, and the buttons drawn after the clicked one show it.
  EXPECT_EQ(app_.view, ViewMode::Tiles);
  EXPECT_EQ(gui_.find("Список")->color, DARK_GREY);
  gui_.frame(draw_);
  EXPECT_EQ(gui_.find("Плитки")->color, WHITE);

  gui_.click(gui_.find("Круги")->centre(), draw_);
  EXPECT_EQ(app_.view, ViewMode::Circles);
  gui_.click(gui_.find("Круги")->centre(), draw_);
  EXPECT_EQ(app_.view, ViewMode::Circles) << "clicking the current mode changes nothing";
}

TEST_F(Toolbar, HelpOpensAboutAndCloseClosesIt) {
  const test::GuiHarness::Draw with_about = [this] {
    toolbar_step(app_, host_);
    if (!app_.show_about) return;
    if (const std::optional<Command> command = host_.about_window()) carry_out(app_, *command, host_);
  };
  gui_.frame(with_about);
  EXPECT_FALSE(gui_.find("О программе"));
  gui_.click(gui_.find("Справка")->centre(), with_about);
  EXPECT_TRUE(app_.show_about);
  gui_.frames(2, with_about);
  EXPECT_TRUE(gui_.find("О программе")) << gui_.dump();
  EXPECT_TRUE(gui_.find("Версия 3.0")) << gui_.dump();
  EXPECT_TRUE(gui_.find("© 2026 Brindlecrest")) << gui_.dump();
  EXPECT_TRUE(gui_.find_containing("Анализатор свободного места на диске:")) << gui_.dump();

  gui_.click(gui_.find("Справка")->centre(), with_about);
  EXPECT_TRUE(app_.show_about) << "a second click changes nothing";

  const auto close = gui_.find("Закрыть");
  ASSERT_TRUE(close) << gui_.dump();
  gui_.click(close->centre(), with_about);
  EXPECT_FALSE(app_.show_about);
  gui_.frame(with_about);
  EXPECT_FALSE(gui_.find("О программе")) << gui_.dump();
}

TEST_F(Toolbar, ControlsSitInOneRowAtTheirSizes) {
  const auto rescan = gui_.find("Пересканировать");
  const auto tiles = gui_.find("Плитки");
  const auto circles = gui_.find("Круги");
  const auto help = gui_.find("Справка");
  ASSERT_TRUE(rescan && tiles && circles && help) << gui_.dump();
  EXPECT_NEAR(rescan->centre().y, tiles->centre().y, 0.5f);
  EXPECT_NEAR(tiles->centre().y, help->centre().y, 0.5f);
  // View buttons are their labels with 8 each side, a gap of 6 apart.
  const float labels_half = (tiles->max.x - tiles->min.x + circles->max.x - circles->min.x) / 2.0f;
  EXPECT_NEAR(circles->centre().x - tiles->centre().x, labels_half + 8.0f + 6.0f + 8.0f, 1.0f);
}

}  // namespace
}  // namespace bc
