// The whole window frame: App::update through the frame driver the window loop
// uses, from start-up with and without a cache file; and the frame decision alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cache/cache_file.hpp"
#include "gui/harness.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"
#include "window/frame.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class WindowFrame : public ::testing::Test {
 protected:
  WindowFrame() {
    test::isolate_cache(env_, (tmp_.path() / "ProgramData").string());
    drive_ = tmp_.path() / "drive";
    test::make_file(drive_ / "big" / "file", 4000);
    test::make_file(drive_ / "small.txt", 10);
  }

  StartupEnv startup_env() const { return {tmp_.path() / "exe", {display_text(drive_)}, unix_now()}; }

  void write_fresh_cache() {
    const fs::path file = tmp_.path() / "ProgramData" / "Brindlecrest" / "config";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "# Brindlecrest config v1\n"
                                          << "saved_unix = " << unix_now() << "\n"
                                          << "drive = " << display_text(drive_) << "\n"
                                          << "disk_total = 900\ndisk_free = 100\nfiles = 5\ndirs = 2\nscan_ms = 4200\n"
                                          << display_text(drive_ / "cached-folder") << "\t700\tD\n";
  }

  window::FramePlan frame(App& app) {
    window::FramePlan plan;
    gui_.whole_frame([&] { plan = driver_.run(app, false); });
    return plan;
  }

  test::ScopedEnv env_;
  test::TempDir tmp_;
  fs::path drive_;
  test::GuiHarness gui_;
  window::FrameDriver driver_;
};

TEST_F(WindowFrame, FreshCacheIsShownAtOnceAndTheWindowThenIdles) {
  write_fresh_cache();
  App app = App::create(startup_env());
  ASSERT_FALSE(app.scanning);

  // The panels measure themselves first; that frame is redone at once and not shown.
  window::FramePlan plan = frame(app);
  EXPECT_FALSE(plan.present);
  EXPECT_EQ(plan.wait, milliseconds(0));
  plan = frame(app);
  EXPECT_TRUE(plan.present);
  EXPECT_TRUE(gui_.find("Скан за 4.2 с")) << gui_.dump();
  EXPECT_TRUE(gui_.find("Файлов: 5")) << gui_.dump();
  EXPECT_TRUE(gui_.find("Папок: 2")) << gui_.dump();
  EXPECT_TRUE(gui_.find("cached-folder")) << gui_.dump();
  EXPECT_FALSE(gui_.find("Сканирование…"));

  // Nothing changes any more: no drawing, and the next frame only after the idle interval.
  for (int i = 0; i < 4 && plan.present; ++i) plan = frame(app);
  EXPECT_FALSE(plan.present);
  EXPECT_EQ(plan.wait, IDLE_FRAME_INTERVAL);
}

TEST_F(WindowFrame, WithoutCacheTheFirstDriveIsScannedThenShown) {
  App app = App::create(startup_env());
  ASSERT_TRUE(app.scanning);
  frame(app);
  window::FramePlan plan = frame(app);
  // A drive this small may be walked before the second frame; what a running scan
  // shows is checked whenever it still runs.
  if (app.scanning) {
    EXPECT_TRUE(plan.present);
    EXPECT_EQ(plan.wait, window::FRAME_INTERVAL) << "frames keep coming while the scan runs";
    EXPECT_TRUE(gui_.find("Сканирование…")) << gui_.dump();
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (app.scanning && std::chrono::steady_clock::now() < deadline) {
    frame(app);
    std::this_thread::sleep_for(milliseconds(5));
  }
  ASSERT_FALSE(app.scanning);
  frame(app);
  EXPECT_TRUE(gui_.find("big")) << gui_.dump();
  EXPECT_TRUE(gui_.find("Файлов: 2")) << gui_.dump();
  EXPECT_TRUE(gui_.find("Папок: 1")) << gui_.dump();
  EXPECT_FALSE(gui_.find("Сканирование…")) << gui_.dump();
  EXPECT_TRUE(fs::exists(tmp_.path() / "ProgramData" / "Brindlecrest" / "config"));
}

TEST(PlanFrame, Table) {
  const milliseconds idle{120};
  const milliseconds now{0};
  const milliseconds soon = window::FRAME_INTERVAL;
  struct Case {
    bool changed, force, settled, repaint;
    milliseconds app_wait;
    bool present;
    milliseconds wait;
  };
  const Case cases[] = {
      {false, false, true, false, idle, false, idle},  // nothing new: sleep, draw nothing
      {true, false, true, false, idle, true, soon},    // changed: show it, settle next
      {false, true, true, false, idle, true, idle},    // exposed: repaint what is there
      {false, false, true, true, idle, false, soon},   // animation asks for frames
      {false, false, true, false, now, false, soon},   // a scan is outstanding
      {true, true, false, false, idle, false, now},    // layout moved: hide, redo at once
  };
  for (const Case& c : cases) {
    const window::FramePlan plan = window::plan_frame(c.changed, c.force, c.settled, c.repaint, c.app_wait);
    EXPECT_EQ(plan.present, c.present) << c.changed << c.force << c.settled << c.repaint;
    EXPECT_EQ(plan.wait, c.wait) << c.changed << c.force << c.settled << c.repaint;
  }
}

}  // namespace
}  // namespace bc
