// The drive's lists at start: read beside the cache off the window's thread,
// taken in a few frames later unless the window has moved on meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/app.hpp"
#include "cache/lists_file.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"
#include "test_host.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;
using test::TestHost;
using namespace std::chrono_literals;

// Every test begins with a real scan of a small drive by scanned, run until idle, so its cache and
// lists are ready for a second App started from the same exe_dir. Tests then compare what that
// second App shows with what scanned holds.
class ListsAtStart : public ::testing::Test {
 protected:
  void SetUp() override {
    test::isolate_cache(env, (tmp.path() / "ProgramData").string());
    drive = tmp.path() / "drive";
    test::make_file(drive / "a" / "big.iso", 5000);
    test::make_file(drive / "a" / "x.txt", 300);
    test::make_file(drive / "b" / "keep.bin", 4000);
    test::make_file(drive / "root.txt", 700);
    scanned.exe_dir = tmp.path() / "exe";
    scanned.start_scan(drive);
    settle(scanned);
    ASSERT_TRUE(scanned.lists.has_value());
  }

  // The first update carries out what the test has just asked for, before idleness is tested. A
  // pending lists_intake does not count as busy, so a case can settle while the answer is still
  // held back.
  void settle(App& app) {
    app.update(host);
    ASSERT_TRUE(test::run_frames_until(app, host, [&] {
      return !app.scanning && !app.folder_load && app.pending_loads.empty() && app.pending_refreshes.empty();
    }));
  }

  App start_again() const { return App::create(StartupEnv{scanned.exe_dir, {drive.string()}, unix_now()}); }

  // The lists' answer held back until the test sends it.
  Sender<std::optional<DriveLists>> hold_answer(App& app) {
    auto [tx, rx] = make_channel<std::optional<DriveLists>>();
    // Replacing the receiver cuts the app off from its own read of the file, so no lists come
    // until the test sends them. lists_intake must hold a value here; callers assert that first.
    app.lists_intake->rx = std::move(rx);
    // A structured binding is not moved implicitly on return, so the move has to be written out.
    return std::move(tx);
  }

  // Members are destroyed in reverse order: both the host and the app go before the environment is
  // restored and the directory is removed.
  test::TempDir tmp;
  test::ScopedEnv env;
  Path drive;
  App scanned;  // the run that wrote the cache and the lists
  TestHost host;
};

TEST_F(ListsAtStart, TheWindowStartsFromTheCacheAndTheListsFollow) {
  App app = start_again();
  ASSERT_TRUE(app.root.has_value());
  EXPECT_FALSE(app.scanning);
  // Not read before the first frame.
  EXPECT_FALSE(app.lists.has_value());
  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return app.lists.has_value(); }));
  EXPECT_EQ(*app.lists, *scanned.lists);
}

TEST_F(ListsAtStart, UntilTheyComeTheViewsShowNoneAndFramesFollowAtOnce) {
  App app = start_again();
  ASSERT_TRUE(app.lists_intake.has_value());
  Sender<std::optional<DriveLists>> answer = hold_answer(app);
  std::vector<bool> shown;
  // Notes for each frame whether the central view was given lists, and asks for no action.
  host.central_by = [&](const CentralInputs& inputs) {
    shown.push_back(inputs.lists != nullptr);
    return std::nullopt;
  };
  // While the answer is outstanding the next frame is wanted at once; the frame that takes it in
  // returns to the idle interval. That same frame already shows the lists, hence false, false,
  // true.
  EXPECT_EQ(app.update(host), 0ms);
  EXPECT_EQ(app.update(host), 0ms);
  answer.send(scanned.lists);
  EXPECT_EQ(app.update(host), IDLE_FRAME_INTERVAL);
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(app.lists, scanned.lists);
  EXPECT_FALSE(app.lists_intake.has_value());
}

// Each case acts while the answer is held back, then lets it arrive late. Opening a folder leaves
// the late lists usable. A refresh makes them stale, so they are dropped and their file is gone
// too. After a new scan the app keeps its own lists.
TEST_F(ListsAtStart, WhatTheWindowDidBeforeTheyCameDecidesWhetherTheyAreTaken) {
  const Path other = tmp.path() / "other";
  test::make_file(other / "o.bin", 3);
  const struct {
    const char* what;
    std::function<void(App&)> before;
    // Which lists the window shows after the answer; none: no lists at all.
    std::function<std::optional<DriveLists>(const App&)> expected;
    bool file_kept;  // the lists file still there, for the next start
  } cases[] = {
      {"nothing", [](App&) {}, [&](const App&) { return scanned.lists; }, true},
      {"a folder opened",
       [&](App& app) {
         host.next_folders = test::select(drive / "a");
         settle(app);
       },
       [&](const App&) { return scanned.lists; }, true},
      {"a folder refreshed",
       [&](App& app) {
         host.next_folders = test::select(drive / "a");
         settle(app);
         test::make_file(drive / "a" / "new.iso", 9000);
         host.next_folders = TreeAction{TreeAction::Kind::Refresh, drive / "a"};
         settle(app);
       },
       [](const App&) { return std::nullopt; }, false},
      {"the drive rescanned",
       [&](App& app) {
         test::make_file(drive / "b" / "more.bin", 6000);
         app.start_scan(drive);
         settle(app);
       },
       [](const App& app) { return app.lists; }, true},
      {"another drive scanned",
       [&](App& app) {
         app.start_scan(other);
         settle(app);
       },
       [](const App& app) { return app.lists; }, true},
  };
  for (const auto& c : cases) {
    // Earlier cases may have rewritten the cache or removed the lists file, so both are written
    // afresh for each case.
    scanned.start_scan(drive);  // the cache and the lists as the case starts
    settle(scanned);
    App app = start_again();
    ASSERT_TRUE(app.lists_intake.has_value()) << c.what;
    Sender<std::optional<DriveLists>> answer = hold_answer(app);
    c.before(app);
    // Taken before the answer is sent: where a case expects app.lists, this snapshot proves that
    // the late answer did not overwrite them.
    const std::optional<DriveLists> expected = c.expected(app);
    answer.send(scanned.lists);
    app.update(host);
    EXPECT_FALSE(app.lists_intake.has_value()) << c.what;
    EXPECT_EQ(app.lists, expected) << c.what;
    EXPECT_EQ(fs::exists(lists_path(app.exe_dir)), c.file_kept) << c.what;
    // Puts the drive back for the next case. Removing a file that the case never made is no error.
    fs::remove(drive / "a" / "new.iso");
    fs::remove(drive / "b" / "more.bin");
  }
}

}  // namespace
}  // namespace bc
