/*
 * Steps App::update one frame at a time against a host that records which panels were drawn and
 * what they were given. The fixture builds a small real folder tree on disk and gives App a
 * matching tree without scanning. Results then arrive either through a queue whose sending end the
 * test holds, so delivery and closure fall on a chosen frame, or from a real scan run until it
 * finishes. Commands planted in the host's next_ fields stand for clicks and are used up by the
 * frame that draws the panel. The checks cover frame order, the stack of waiting folder loads,
 * tree replacement, the cache and the delay until the next frame.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "app/app.hpp"
#include "app/scan_intake.hpp"
#include "cache/cache_file.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"
#include "test_host.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;
using test::TestHost;
using namespace std::chrono_literals;

// The name is derived from the path, so entry(at("top.bin"), 10, false) is called "top.bin"; size
// and kind are taken on trust, not read from disk.
ScanEntry entry(const Path& path, std::uint64_t size, bool is_dir) { return {display_name(path), path, size, is_dir}; }

// The figures are fixed and unrelated to the children, so a check can tell them from values App
// held before. With total left at 0 the root's size comes from the children's sum.
ScanResult result_for(const Path& root, std::vector<ScanEntry> children, std::uint64_t total = 0) {
  ScanResult r;
  r.root = root;
  r.scan_ms = U128(1234);
  r.total_size = total;
  r.files = 10;
  r.dirs = 4;
  r.disk_total = 1000;
  r.disk_free = 300;
  r.children = std::move(children);
  return r;
}

// A whole-drive scan whose result the test sends by hand.
ScanSender hand_scan(App& app) {
  // The returned sender keeps the queue open. Letting it go out of scope without sending plays a
  // job that ended with no result, so a caller that wants the scan to stay in flight must hold on
  // to it.
  auto [tx, rx] = make_channel<ScanResult>();
  app.scan_rx = std::move(rx);
  // Set together with scan_rx, as start_scan leaves them.
  app.scanning = true;
  return std::move(tx);
}

// A folder scan in flight whose result the test sends by hand.
ScanSender hand_folder_scan(App& app, const Path& folder) {
  auto [tx, rx] = make_channel<ScanResult>();
  // The path travels with the receiver because update needs it to find the node that the result
  // fills.
  app.folder_load = FolderLoad{folder, std::move(rx)};
  return std::move(tx);
}

// The drive: a temporary folder with four folders a..d and a file, so that real
// folder scans have something quick to walk.
class AppFrames : public ::testing::Test {
 protected:
  // The cache environment and exe_dir both point into the temporary folder, so a cache written by
  // one test is not found by another. The sizes on disk agree with the hand-built tree: d holds f
  // with 100 and inner/g with 50, hence its 150. Real scans can therefore be checked against the
  // same numbers.
  void SetUp() override {
    test::isolate_cache(env, (tmp.path() / "ProgramData").string());
    drive = tmp.path() / "drive";
    for (const char* name : {"a", "b", "c", "d"}) test::make_file(drive / name / "f", 100);
    test::make_file(drive / "d" / "inner" / "g", 50);
    test::make_file(drive / "top.bin", 10);
    app.drive = drive;
    app.current = drive;
    app.exe_dir = tmp.path() / "exe";
    // The tree as a whole-drive scan would leave it.
    app.root = root_from_result(
        result_for(drive, {entry(at("d"), 150, true), entry(at("a"), 100, true), entry(at("b"), 100, true),
                           entry(at("c"), 100, true), entry(at("top.bin"), 10, false)}));
  }

  Path at(const char* name) const { return drive / name; }
  // Dereferences without a check: the tree must exist and hold the path. Call it again after a
  // whole-drive result instead of keeping the reference, since the old nodes are gone by then.
  TreeNode& node(const char* name) { return *find_node(*app.root, at(name)); }
  // A queued request counts as work even with no scan running, because its scan starts in a later
  // frame.
  bool idle() const { return !app.scanning && !app.folder_load && app.pending_loads.empty(); }

  // Declared first and so destroyed last: app and the environment override go away while the
  // folder still exists.
  test::TempDir tmp;
  test::ScopedEnv env;
  Path drive;
  App app;
  TestHost host;
};

TEST_F(AppFrames, PanelsInTheirOrder) {
  app.show_about = true;
  host.next_central = test::open(at("top.bin"));
  // Folders is drawn before central, so this selection is already in force when central is drawn,
  // while the open command from central runs before the about panel.
  host.next_folders = test::select(at("a"));
  app.update(host);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"toolbar", "status", "folders", "central",
                                                  "open:" + display_text(at("top.bin")), "about"}));
  // The action was carried out before the central panel was drawn.
  EXPECT_TRUE(path_equal(host.central_saw, at("a")));

  host.calls.clear();
  // The about panel is drawn and then asks to be closed, so the first of these two frames still
  // lists it and the second does not.
  host.next_about = CloseAbout{};
  app.update(host);
  app.update(host);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"toolbar", "status", "folders", "central", "about", "toolbar",
                                                  "status", "folders", "central"}));
}

TEST_F(AppFrames, WholeDriveResultReplacesTheTreeAndWritesTheCache) {
  node("d").expanded = true;
  node("d").loaded = true;
  node("d").children.push_back(node_from_entry(entry(at("d") / "inner", 50, true)));
  app.current = at("d") / "inner";  // deep in the tree
  app.pending_loads = {at("b")};
  auto tx = hand_scan(app);
  // The scan of the drive, whose root the tree's old one was.
  const Path other = drive;
  ASSERT_TRUE(tx.send(result_for(other, {entry(other / "x", 70, true), entry(other / "y", 30, false)}, 500)));

  app.update(host);
  ASSERT_TRUE(app.root.has_value());
  EXPECT_TRUE(path_equal(app.root->path, other));
  // The reported total of 500 wins over the children's sum of 70 + 30 = 100.
  EXPECT_EQ(app.root->size, 500u);
  EXPECT_TRUE(app.root->loaded);
  EXPECT_TRUE(app.root->expanded);
  ASSERT_EQ(app.root->children.size(), 2u);
  EXPECT_EQ(app.root->children[0].name, "x");
  // Children of a fresh result start unloaded; their contents come from a later folder scan.
  EXPECT_FALSE(app.root->children[0].loaded);
  EXPECT_TRUE(path_equal(app.current, other));  // back at the scanned root
  EXPECT_TRUE(path_equal(app.drive, drive));    // the drive is start_scan's business
  EXPECT_EQ(app.figures.scan_ms, U128(1234));
  EXPECT_EQ(app.figures.files, 10u);
  EXPECT_EQ(app.figures.dirs, 4u);
  EXPECT_EQ(app.figures.disk_total, 1000u);
  EXPECT_EQ(app.figures.disk_free, 300u);
  EXPECT_FALSE(app.scanning);
  EXPECT_FALSE(app.scan_rx.has_value());

  // Read back through the loader, which shows that the frame that took the result also wrote the
  // cache.
  const auto cached = load_cache(app.exe_dir);
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(cached->drive, display_text(drive));
  EXPECT_EQ(cached->figures.files, 10u);
  EXPECT_EQ(cached->figures.scan_ms, U128(1234));
  ASSERT_EQ(cached->children.size(), 2u);
  EXPECT_TRUE(path_equal(cached->children[0].path, other / "x"));
}

TEST_F(AppFrames, RootSizeIsTheLargerOfTotalAndChildren) {
  struct Case {
    std::uint64_t total;
    std::vector<std::uint64_t> sizes;
    std::uint64_t root_size;
  };
  // In the second case 30 + 20 = 50 beats the total of 10. In the last, a plain sum would wrap
  // round to 1 and the total of 5 would win; saturating keeps the maximum.
  const Case cases[] = {
      {100, {30, 20}, 100},
      {10, {30, 20}, 50},
      {0, {}, 0},
      {5, {~std::uint64_t{0}, 2}, ~std::uint64_t{0}},  // the sum saturates
  };
  for (const auto& c : cases) {
    std::vector<ScanEntry> children;
    // The running count serves as the file name, which gives each child its own path.
    for (std::uint64_t s : c.sizes) children.push_back(entry(drive / std::to_string(children.size()), s, false));
    EXPECT_EQ(root_from_result(result_for(drive, children, c.total)).size, c.root_size) << c.total;
  }
}

TEST_F(AppFrames, ResultWithoutChildren) {
  app.current = at("a");
  auto tx = hand_scan(app);
  tx.send(result_for(drive, {}));
  app.update(host);
  EXPECT_TRUE(app.root->children.empty());
  // An empty result still marks the root as loaded, so no children is a known answer and not a
  // pending one.
  EXPECT_TRUE(app.root->loaded);
  EXPECT_TRUE(path_equal(app.current, drive));
}

TEST_F(AppFrames, ClosedWholeDriveQueueKeepsTheTree) {
  // A value that result_for never produces, so it survives only if the figures are left alone.
  app.figures.files = 77;
  { auto tx = hand_scan(app); }  // the job ended without sending
  app.update(host);
  EXPECT_FALSE(app.scanning);
  EXPECT_FALSE(app.scan_rx.has_value());
  ASSERT_TRUE(app.root.has_value());
  EXPECT_EQ(app.root->children.size(), 5u);
  EXPECT_EQ(app.figures.files, 77u);
  EXPECT_FALSE(load_cache(app.exe_dir).has_value());  // nothing written
}

TEST_F(AppFrames, ClosedWholeDriveQueueAtFirstStartLeavesNoTree) {
  app.root.reset();
  { auto tx = hand_scan(app); }
  // The queue is polled before the status panel is drawn, so a closed queue ends the busy state
  // within the same frame.
  app.update(host);
  EXPECT_FALSE(app.scanning);
  EXPECT_FALSE(app.root.has_value());
  EXPECT_FALSE(host.statuses.back().busy);  // the frame's status already shows the ready state
}

TEST_F(AppFrames, ClosedFolderQueueLeavesTheFolderUnloaded) {
  node("a").expanded = true;
  { auto tx = hand_folder_scan(app, at("a")); }
  app.update(host);
  EXPECT_FALSE(app.folder_load.has_value());
  EXPECT_TRUE(node("a").expanded);
  EXPECT_FALSE(node("a").loaded);
  // Queuing it again here would rescan a folder whose job keeps ending without a result, over and
  // over.
  EXPECT_TRUE(app.pending_loads.empty());  // not queued again by itself
}

TEST_F(AppFrames, FolderResultFillsTheNode) {
  app.figures.disk_total = 1000;
  node("a").expanded = true;
  auto tx = hand_folder_scan(app, at("a"));
  app.update(host);
  EXPECT_TRUE(app.folder_load.has_value());  // still running
  // The total of 999 and the disk size of 1 differ on purpose from the node's 100 and the drive's
  // 1000, so copying either one would show.
  ScanResult r = result_for(at("a"), {entry(at("a") / "f", 100, false)}, 999);
  r.disk_total = 1;
  tx.send(std::move(r));
  app.update(host);
  EXPECT_FALSE(app.folder_load.has_value());
  EXPECT_TRUE(node("a").loaded);
  EXPECT_EQ(node("a").size, 100u);  // its own size stays
  ASSERT_EQ(node("a").children.size(), 1u);
  EXPECT_EQ(node("a").children[0].name, "f");
  EXPECT_EQ(app.figures.disk_total, 1000u);  // the folder scan's other figures are ignored
}

TEST_F(AppFrames, FolderResultForAFolderNoLongerInTheTreeIsDropped) {
  auto tx = hand_folder_scan(app, tmp.path() / "gone");
  tx.send(result_for(tmp.path() / "gone", {entry(tmp.path() / "gone" / "x", 1, false)}));
  // Copied before the frame, to show that the undeliverable result neither adds a node nor lands
  // in an existing one.
  const TreeNode before = *app.root;
  app.update(host);
  EXPECT_FALSE(app.folder_load.has_value());
  EXPECT_EQ(app.root->children.size(), before.children.size());
  for (const TreeNode& c : app.root->children) EXPECT_TRUE(c.children.empty());
}

TEST_F(AppFrames, QueuedFoldersGoLastInFirstOut) {
  node("d").expanded = true;
  // Holding d in flight keeps the later requests waiting, so their order can be seen.
  auto d_scan = hand_folder_scan(app, at("d"));
  for (const char* name : {"a", "b", "c"}) {
    host.next_folders = test::toggle(at(name));
    app.update(host);
  }
  ASSERT_EQ(app.pending_loads.size(), 3u);
  d_scan.send(result_for(at("d"), {entry(at("d") / "inner", 50, true), entry(at("d") / "f", 100, false)}));

  std::vector<std::string> order;
  ASSERT_TRUE(test::run_frames_until(app, host, [&] {
    // A load may span several frames, so a name is noted only when it changes. d heads the list
    // because it is still in flight when the loop begins; then the queue is taken from its back:
    // c, b, a.
    if (app.folder_load && (order.empty() || order.back() != display_name(app.folder_load->path))) {
      order.push_back(display_name(app.folder_load->path));
    }
    return idle();
  }));
  EXPECT_EQ(order, (std::vector<std::string>{"d", "c", "b", "a"}));
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_TRUE(node(name).loaded) << name;
  ASSERT_EQ(node("a").children.size(), 1u);
  EXPECT_EQ(node("a").children[0].size, 100u);  // filled by a real folder scan
}

TEST_F(AppFrames, FolderCollapsedBeforeItsTurnIsNotScanned) {
  node("d").expanded = true;
  auto d_scan = hand_folder_scan(app, at("d"));
  host.next_folders = test::toggle(at("a"));
  app.update(host);
  // The second toggle collapses the folder again. Whether it is still wanted is decided when its
  // turn comes, not here.
  host.next_folders = test::toggle(at("a"));
  app.update(host);
  ASSERT_EQ(app.pending_loads.size(), 1u);  // a collapse leaves the request queued
  EXPECT_FALSE(node("a").expanded);

  d_scan.send(result_for(at("d"), {}));
  app.update(host);
  EXPECT_FALSE(app.folder_load.has_value());  // the stale request was dropped, no scan started
  EXPECT_TRUE(app.pending_loads.empty());
  EXPECT_FALSE(node("a").loaded);
}

TEST_F(AppFrames, StaleRequestsUnderTheTopAreSkippedInOneFrame) {
  // b is loaded meanwhile, c is gone from the tree; a is still wanted.
  node("a").expanded = true;
  node("b").expanded = true;
  node("b").loaded = true;
  // Taken from the back: elsewhere has no node, b is already loaded, and a is started, all in one
  // update.
  app.pending_loads = {at("a"), at("b"), tmp.path() / "elsewhere"};
  app.update(host);
  ASSERT_TRUE(app.folder_load.has_value());
  EXPECT_TRUE(path_equal(app.folder_load->path, at("a")));
  EXPECT_TRUE(app.pending_loads.empty());
}

TEST_F(AppFrames, NoFolderScanStartsWithoutATree) {
  app.root.reset();
  app.pending_loads = {at("a")};
  app.update(host);
  EXPECT_FALSE(app.folder_load.has_value());
  // The request is discarded, not kept until a tree appears.
  EXPECT_TRUE(app.pending_loads.empty());
}

TEST_F(AppFrames, TheSameFolderIsQueuedOnce) {
  node("d").expanded = true;
  auto d_scan = hand_folder_scan(app, at("d"));
  // Selecting a folder asks for its load just as expanding does. The scan of d blocks the queue,
  // so the requests stay there to be counted.
  host.next_folders = test::select(at("a"));
  app.update(host);
  host.next_folders = test::select(at("a"));
  app.update(host);
  app.request_load(at("a"));
  app.request_load(drive / "a" / "");  // the same folder, written with a trailing separator
  EXPECT_EQ(app.pending_loads.size(), 1u);

  // Asking for the folder that is in flight adds nothing either.
  app.request_load(at("d"));
  EXPECT_EQ(app.pending_loads.size(), 1u);
}

TEST_F(AppFrames, StartScanAbandonsTheFolderScanInFlight) {
  node("a").expanded = true;
  node("b").expanded = true;
  auto a_scan = hand_folder_scan(app, at("a"));
  app.pending_loads = {at("b")};

  app.start_scan(drive);
  EXPECT_TRUE(app.scanning);
  EXPECT_TRUE(app.scan_rx.has_value());
  EXPECT_FALSE(app.folder_load.has_value());
  EXPECT_TRUE(app.pending_loads.empty());
  EXPECT_TRUE(app.root.has_value());  // the old tree stays until the result
  // send returns false once the receiver is destroyed, which is how an abandoned job can tell that
  // its result is unwanted.
  EXPECT_FALSE(a_scan.send(result_for(at("a"), {entry(at("a") / "f", 100, false)})));  // nobody listens

  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return !app.scanning; }));
  // The replacement tree has new nodes, so neither the abandoned scan nor the old expanded flag
  // carries over.
  EXPECT_FALSE(node("a").loaded);
  EXPECT_EQ(app.root->children.size(), 5u);  // a..d and top.bin, from the real scan
  EXPECT_EQ(node("d").size, 150u);
}

TEST_F(AppFrames, StartScanOfItsOwnDrivePath) {
  app.start_scan(app.drive);  // the argument aliases the field it sets
  EXPECT_TRUE(path_equal(app.drive, drive));
  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return !app.scanning; }));
  EXPECT_TRUE(path_equal(app.root->path, drive));
}

// A network drive that does not answer keeps its size query waiting for minutes.
TEST_F(AppFrames, StartScanDoesNotWaitForTheVolume) {
  auto answer = std::make_shared<std::promise<void>>();
  std::shared_future<void> answered = answer->get_future().share();
  // The shared future is captured by value, so the callback can wait on it from the job's thread
  // and be called more than once.
  app.scan_options.query_volume = [answered](const Path&) {
    answered.wait();
    return std::optional<platform::VolumeFigures>(platform::VolumeFigures{1000, 400});
  };
  // Run on a second thread so that a blocking start_scan makes the ten-second wait expire instead
  // of hanging the whole run.
  auto started = std::async(std::launch::async, [&] { app.start_scan(drive); });
  const bool returned = started.wait_for(10s) == std::future_status::ready;
  // Must come before the assertion: the future from std::async blocks in its destructor until the
  // call returns, so leaving early with the volume unanswered could hang for good.
  answer->set_value();
  started.wait();
  ASSERT_TRUE(returned) << "start_scan waited for the volume";

  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return !app.scanning; }));
  // Used space is the volume's total less its free space: 1000 - 400 = 600.
  EXPECT_EQ(app.scan_used, 600u) << "published by the job with its progress";
  EXPECT_EQ(app.figures.disk_total, 1000u);
  EXPECT_EQ(app.figures.disk_free, 400u);
}

TEST_F(AppFrames, BothQueuesInOneFrameApplyTheWholeDriveResultFirst) {
  node("a").expanded = true;
  auto whole = hand_scan(app);
  auto folder = hand_folder_scan(app, at("a"));
  // The order of application matters: a folder result put into the old tree first would be lost
  // when the whole-drive result replaced that tree.
  whole.send(result_for(drive, {entry(at("a"), 100, true), entry(at("b"), 100, true)}));
  folder.send(result_for(at("a"), {entry(at("a") / "f", 100, false)}));

  app.update(host);
  ASSERT_EQ(app.root->children.size(), 2u);
  // Found in the new tree: loaded while staying collapsed.
  EXPECT_TRUE(node("a").loaded);
  EXPECT_FALSE(node("a").expanded);
  EXPECT_EQ(node("a").children.size(), 1u);
}

TEST_F(AppFrames, BusyIsFixedBeforeTheToolbar) {
  host.next_toolbar = RescanDrive{};
  app.update(host);
  // The status panel gets the value taken at the start of the frame, although the toolbar's
  // command has already set scanning by the time this is checked.
  EXPECT_FALSE(host.statuses.back().busy);  // the click shows from the next frame
  EXPECT_TRUE(app.scanning);
  app.update(host);
  EXPECT_TRUE(host.statuses.back().busy);
  EXPECT_TRUE(host.statuses.back().scanning);
}

TEST_F(AppFrames, ToolbarCommandShowsInThePanelsOfTheSameFrame) {
  std::optional<ViewMode> drawn;
  // Records the view that central was handed and returns no command, so the mode can have come
  // only from the toolbar.
  host.central_by = [&](const CentralInputs& inputs) -> std::optional<Command> {
    drawn = inputs.view;
    return std::nullopt;
  };
  host.next_toolbar = ShowView{ViewMode::List};
  app.update(host);
  EXPECT_EQ(drawn, ViewMode::List);
  EXPECT_EQ(app.view, ViewMode::List);
}

TEST_F(AppFrames, StatusInputsFollowTheState) {
  app.figures.scan_ms = U128(83456);
  app.figures.files = 12;
  app.figures.dirs = 3;
  node("a").expanded = true;
  auto tx = hand_folder_scan(app, at("a"));
  app.update(host);
  const StatusInputs& s = host.statuses.back();
  EXPECT_TRUE(s.busy);
  // A folder scan makes the program busy without counting as a whole-drive scan.
  EXPECT_FALSE(s.scanning);
  EXPECT_TRUE(s.has_root);
  EXPECT_TRUE(path_equal(s.drive, drive));
  EXPECT_EQ(s.scan_ms, U128(83456));
  EXPECT_EQ(s.files, 12u);
  EXPECT_EQ(s.dirs, 3u);
}

// Lengths of sparse files run far past the volume's used space; what the counted
// entries take on disk does not.
TEST_F(AppFrames, ProgressBarCountsTheSpaceOnDiskAndTheTextTheLengths) {
  auto [tx, rx] = make_channel<ScanResult>();
  const auto progress = std::make_shared<ScanProgress>();
  // Built by hand instead of with hand_scan, because this receiver must carry the progress
  // counters that the status panel reads.
  app.scan_rx = ScanReceiver(std::move(rx), progress);
  app.scanning = true;
  // The bar's divisor: 250 / 1000 gives 0.25, and after 500 more, 750 / 1000 gives 0.75. Dividing
  // the length of 1,000,000 by it would give a thousand times the full bar.
  app.scan_used = 1000;
  progress->add({3, 1, 1'000'000});
  progress->add_allocated(250);
  app.update(host);
  EXPECT_NEAR(host.statuses.back().fraction, 0.25f, 1e-6);
  EXPECT_EQ(host.statuses.back().progress.bytes, 1'000'000u);
  progress->add_allocated(500);
  app.update(host);
  EXPECT_NEAR(host.statuses.back().fraction, 0.75f, 1e-6);
}

TEST_F(AppFrames, NextFrameAtOnceWhileAJobIsOutstanding) {
  EXPECT_EQ(app.update(host), 120ms);  // idle

  auto whole = hand_scan(app);
  // A zero delay keeps frames coming while a queue is open, since update has to poll for the
  // result.
  EXPECT_EQ(app.update(host), 0ms);  // polled empty
  whole.send(result_for(drive, {entry(at("a"), 100, true)}));
  EXPECT_EQ(app.update(host), 120ms);  // delivered, nothing left

  node("a").expanded = true;
  auto folder = hand_folder_scan(app, at("a"));
  EXPECT_EQ(app.update(host), 0ms);
  { auto gone = std::move(folder); }
  EXPECT_EQ(app.update(host), 120ms);  // closed

  // A folder opened in this frame: its scan starts with the very next frame.
  node("a").loaded = false;
  node("a").expanded = false;
  host.next_folders = test::toggle(at("a"));
  // The folders panel is drawn after the queue was looked at, so the request is still waiting when
  // the frame ends; the zero delay brings the frame that starts it.
  EXPECT_EQ(app.update(host), 0ms);
  EXPECT_EQ(app.update(host), 0ms);  // now in flight
  EXPECT_TRUE(app.folder_load.has_value());
  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return idle(); }));
  EXPECT_EQ(app.update(host), 120ms);
}

TEST_F(AppFrames, ScanStartedFromTheToolbarAsksForTheNextFrameAtOnce) {
  host.next_toolbar = RescanDrive{};
  // The delay is worked out from the state at the end of the frame, unlike the busy flag, so a
  // scan begun by this frame's click already counts.
  EXPECT_EQ(app.update(host), 0ms);
}

}  // namespace
}  // namespace bc
