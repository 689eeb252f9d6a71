// The whole window at 100 %, 150 % and 200 %: the same frame, every size times
// the scale, text rasterised at the larger size, nothing overlapping or leaving
// the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cache/cache_file.hpp"
#include "gui/harness.hpp"
#include "gui/shapes.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"
#include "ui/color.hpp"
#include "ui/scale.hpp"
#include "window/frame.hpp"
#include "window/window_options.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;

constexpr float BODY_SIZE = 14.0f;

// What one scale's settled frame showed.
struct Shown {
  std::vector<test::DrawnText> texts;
  std::vector<Rect> accent_fills;
};

class ScaledWindow : public ::testing::Test {
 protected:
  ScaledWindow() {
    test::isolate_cache(env_, (tmp_.path() / "ProgramData").string());
    drive_ = tmp_.path() / "drive";
    fs::create_directories(drive_);
    const fs::path file = tmp_.path() / "ProgramData" / "Brindlecrest" / "config";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "# Brindlecrest config v1\n"
                                          << "saved_unix = " << unix_now() << "\n"
                                          << "drive = " << display_text(drive_) << "\n"
                                          << "disk_total = 900\ndisk_free = 100\nfiles = 5\ndirs = 2\nscan_ms = 4200\n"
                                          << display_text(drive_ / "cached-folder") << "\t700\tD\n"
                                          << display_text(drive_ / "notes.txt") << "\t200\tF\n";
  }

  // The window's start size at scale, as the window loops open it, after the
  // panels have measured themselves.
  Shown show(float scale) {
    const ImVec2 display(static_cast<float>(ui::window_pixels(window::WINDOW_WIDTH, scale)),
                         static_cast<float>(ui::window_pixels(window::WINDOW_HEIGHT, scale)));
    test::GuiHarness gui(display, scale);
    App app = App::create({tmp_.path() / "exe", {display_text(drive_)}, unix_now()});
    window::FrameDriver driver;
    for (int i = 0; i < 4; ++i) gui.whole_frame([&] { driver.run(app, false); });
    return {gui.texts(), test::shapes_of_color(gui.draw_data(), ui::to_imgui(ACCENT))};
  }

  // The first text holding wanted; at a font size when one is given (a folder's
  // name is in the tree at the body size and on its tile at a smaller one).
  static const test::DrawnText& text(const Shown& shown, const std::string& wanted, float size = 0.0f) {
    for (const test::DrawnText& t : shown.texts) {
      if (t.text.find(wanted) != std::string::npos && (size == 0.0f || t.size == size)) return t;
    }
    ADD_FAILURE() << "no text " << wanted << " at size " << size;
    return shown.texts.front();
  }

  test::ScopedEnv env_;
  test::TempDir tmp_;
  fs::path drive_;
};

TEST_F(ScaledWindow, EverySizeFollowsTheScale) {
  const Shown plain = show(1.0f);
  ASSERT_FALSE(plain.texts.empty());
  const std::vector<std::string> first_row = {"Пересканировать", "Плитки", "Круги", "Список", "Справка"};
  for (const float s : {1.5f, 2.0f}) {
    SCOPED_TRACE("scale " + std::to_string(s));
    const Shown shown = show(s);
    const float width = 1040.0f * s;
    const float height = 660.0f * s;

    // Text is rasterised at the scaled size, not drawn small or stretched.
    for (const std::string& label : {std::string("Пересканировать"), std::string("Скан за 4.2 с"),
                                     std::string("cached-folder"), std::string("notes.txt")}) {
      const test::DrawnText& big = text(shown, label, BODY_SIZE * s);
      const test::DrawnText& small = text(plain, label, BODY_SIZE);
      EXPECT_FLOAT_EQ(big.size, small.size * s) << label;
      EXPECT_FLOAT_EQ(big.font->FontSize, big.size) << label;
      EXPECT_NEAR(big.max.x - big.min.x, (small.max.x - small.min.x) * s, 2.0f * s) << label;
      EXPECT_NEAR(big.min.x, small.min.x * s, 2.0f * s) << label;
      EXPECT_NEAR(big.min.y, small.min.y * s, 2.0f * s) << label;
    }

    // The rescan button (the first accent fill) at its scaled size.
    ASSERT_FALSE(shown.accent_fills.empty());
    ASSERT_FALSE(plain.accent_fills.empty());
    EXPECT_NEAR(shown.accent_fills.front().width(), plain.accent_fills.front().width() * s, 1.0f);
    EXPECT_NEAR(shown.accent_fills.front().height(), plain.accent_fills.front().height() * s, 1.0f);

    // The first row left to right without overlap; nothing leaves the window.
    for (std::size_t i = 1; i < first_row.size(); ++i) {
      EXPECT_LT(text(shown, first_row[i - 1]).max.x, text(shown, first_row[i]).min.x) << first_row[i];
    }
    for (const test::DrawnText& t : shown.texts) {
      EXPECT_GE(t.min.x, 0.0f) << t.text;
      EXPECT_GE(t.min.y, 0.0f) << t.text;
      EXPECT_LE(t.max.x, width) << t.text;
      EXPECT_LE(t.max.y, height) << t.text;
    }
    // The folder panel keeps its 320 points: the central header starts right of it.
    EXPECT_GE(text(shown, "удалить · клик — в проводнике").min.x, 320.0f * s);
    EXPECT_LT(text(shown, "cached-folder", BODY_SIZE * s).max.x, 320.0f * s);
  }
}

}  // namespace
}  // namespace bc
