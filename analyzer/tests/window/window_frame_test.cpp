// The whole window frame: App::update through the frame driver the window loop
// uses, from start-up with and without a cache file; the frame decision alone;
// and the loop every window runs, against a window that only keeps a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cache/cache_file.hpp"
#include "gui/harness.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"
#include "window/frame.hpp"
#include "window/frame_loop.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A window that does nothing but note what the loop asks of it, frame by frame,
// and closes after a given number of frames.
class RecordingWindow final : public window::WindowBackend {
 public:
  struct Frame {
    milliseconds wait;               // what the loop waited for input before it
    std::vector<std::string> steps;  // what it asked of the window then
  };

  explicit RecordingWindow(int closed_after) : frames_left_(closed_after) {}

  bool pump(milliseconds wait) override {
    frames.push_back({wait, {}});
    step("pump");
    if (frames_left_-- == 0) return false;
    if (static_cast<int>(frames.size()) - 1 == expose_before_frame) exposed_ = true;
    if (expose_when_idle && wait == IDLE_FRAME_INTERVAL) {
      expose_when_idle = false;
      exposed_ = true;
      frames_left_ = std::min(frames_left_, 1);
    }
    // Work beside the window (the lists read at start) gets the time a real wait gives it.
    std::this_thread::sleep_for(std::min(wait, milliseconds(5)));
    return true;
  }
  float scale() override { return 1.0f; }
  void follow_scale(float, float) override { step("follow_scale"); }
  bool take_exposed() override { return std::exchange(exposed_, false); }
  void new_frame() override { step("new_frame"); }
  void render() override { step("render"); }
  void show() override { step("show"); }
  void swap() override { step("swap"); }

  std::vector<Frame> frames;
  int expose_before_frame = -1;  // the window is exposed just before this frame
  // Exposed at the first idle wait, and closed after the frame that follows it.
  bool expose_when_idle = false;
  std::string fail_at;  // the step that throws

 private:
  void step(const std::string& name) {
    if (name == fail_at) throw std::runtime_error(name + " broke");
    if (name != "pump") frames.back().steps.push_back(name);
  }

  int frames_left_;
  bool exposed_ = false;
};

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

  // Nothing changes any more: no drawing. Frames keep coming while the lists are
  // still read beside the window; then only after the idle interval.
  bool drawn_again = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int i = 0; i < 4 || (plan.wait != IDLE_FRAME_INTERVAL && std::chrono::steady_clock::now() < deadline); ++i) {
    plan = frame(app);
    if (i > 0) drawn_again = drawn_again || plan.present;
    std::this_thread::sleep_for(milliseconds(2));
  }
  EXPECT_FALSE(drawn_again);
  EXPECT_FALSE(app.lists_intake.has_value());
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

TEST_F(WindowFrame, LoopShowsTheWindowAfterItsFirstDrawnFrameThenDrawsOnlyWhatIsNew) {
  write_fresh_cache();
  RecordingWindow window(2000);
  window.expose_when_idle = true;
  std::vector<std::string> steps_when_shown;
  int shown = 0;
  int presented = 0;
  window::WindowWatch watch;
  watch.env = startup_env();
  watch.shown = [&] {
    ++shown;
    steps_when_shown = window.frames.back().steps;
  };
  watch.presented = [&](const App&) { return ++presented > 0; };
  EXPECT_EQ(window::run_frames(window, {}, watch), std::nullopt);

  using Steps = std::vector<std::string>;
  // Frames come soon while the lists are read beside the window, then at the idle interval.
  const auto idle = std::find_if(window.frames.begin(), window.frames.end(),
                                 [](const RecordingWindow::Frame& f) { return f.wait == IDLE_FRAME_INTERVAL; });
  ASSERT_NE(idle, window.frames.end());
  const auto first_idle = static_cast<std::size_t>(idle - window.frames.begin());
  ASSERT_GE(first_idle, 2u);
  ASSERT_EQ(window.frames.size(), first_idle + 3);
  // The panels measure themselves first: not drawn, and the next frame comes at once.
  EXPECT_EQ(window.frames[0].wait, milliseconds(0));
  EXPECT_EQ(window.frames[0].steps, Steps{"new_frame"});
  EXPECT_EQ(window.frames[1].wait, milliseconds(0));
  // Shown once, with its first frame in the back buffer, before that goes on the screen.
  EXPECT_EQ(window.frames[1].steps, (Steps{"new_frame", "render", "show", "swap"}));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(steps_when_shown, (Steps{"new_frame", "render", "show"}));
  // Nothing new: no frame draws...
  for (std::size_t i = 2; i < first_idle; ++i) EXPECT_EQ(window.frames[i].steps, Steps{"new_frame"}) << i;
  // ...until the window is exposed and is drawn again.
  EXPECT_EQ(window.frames[first_idle].steps, (Steps{"new_frame", "render", "swap"}));
  EXPECT_EQ(window.frames[first_idle + 1].steps, Steps{"new_frame"});
  int swaps = 0;
  for (const RecordingWindow::Frame& f : window.frames)
    swaps += static_cast<int>(std::count(f.steps.begin(), f.steps.end(), "swap"));
  EXPECT_EQ(presented, swaps);
}

TEST_F(WindowFrame, LoopEndsWhenTheWatchHasSeenAFrame) {
  write_fresh_cache();
  RecordingWindow window(10);
  window::WindowWatch watch;
  watch.env = startup_env();
  watch.presented = [](const App&) { return false; };
  EXPECT_EQ(window::run_frames(window, {}, watch), std::nullopt);
  EXPECT_EQ(window.frames.size(), 2u);
}

TEST_F(WindowFrame, AFailureInAFrameEndsTheLoopWithItsText) {
  write_fresh_cache();
  window::WindowWatch watch;
  watch.env = startup_env();
  for (const std::string step : {"pump", "new_frame", "render", "show", "swap"}) {
    RecordingWindow window(10);
    window.fail_at = step;
    EXPECT_EQ(window::run_frames(window, {}, watch), step + " broke");
  }
  // Not even what is no exception at all passes the loop by.
  RecordingWindow window(10);
  watch.shown = [] { throw 42; };
  const std::optional<std::string> error = window::run_frames(window, {}, watch);
  ASSERT_TRUE(error.has_value());
  EXPECT_FALSE(error->empty());
}

}  // namespace
}  // namespace bc
