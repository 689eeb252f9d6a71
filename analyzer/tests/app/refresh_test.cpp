// Refreshing one folder, and the running figures of scans as the status bar gets them.
#include "app/refresh.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "app/app.hpp"
#include "cache/cache_file.hpp"
#include "platform/dir_reader.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"
#include "test_host.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;
using test::TestHost;

// A drive with a folder two levels down (top/mid/target) holding files of known
// size and a sub-folder, scanned for real as the window would.
class Refresh : public ::testing::Test {
 protected:
  // The drive adds up to 1401 bytes in 6 files and 5 folders, the drive itself not counted: 1291
  // in target, 100 in top/other and 10 in elsewhere/e. The figures expected in the tests follow
  // from these.
  void SetUp() override {
    test::isolate_cache(env, (tmp.path() / "ProgramData").string());
    drive = tmp.path() / "drive";
    target = drive / "top" / "mid" / "target";
    make_target();
    test::make_file(drive / "top" / "other", 100);
    test::make_file(drive / "elsewhere" / "e", 10);
    app.exe_dir = tmp.path() / "exe";
    app.start_scan(drive);
    settle();
    open_down_to_sub();
  }

  // Selects top, mid and target in turn and opens target/sub: all four loaded.
  void open_down_to_sub() {
    // Each folder must be loaded before the next one has a node to select, so every step runs
    // until idle.
    for (const Path& folder : {drive / "top", drive / "top" / "mid", target}) {
      host.next_folders = test::select(folder);
      settle();
    }
    // Toggling opens sub but leaves target as the current folder.
    host.next_folders = test::toggle(target / "sub");
    settle();
    ASSERT_TRUE(node(target / "sub").loaded);
  }

  // target as SetUp made it, in place of whatever is there now, scanned and opened again.
  void rebuild_target() {
    // Expects a link, a file or nothing at target: fs::remove throws on a folder that is not
    // empty.
    fs::remove(target);  // a link itself, never what it names
    fs::remove_all(target);
    make_target();
    app.start_scan(drive);
    settle();
    open_down_to_sub();
  }
  // 1000 + 234 + 50 + 7 = 1291 bytes in four files and, with target itself, two folders.
  void make_target() {
    test::make_file(target / "x1", 1000);
    test::make_file(target / "x2", 234);
    test::make_file(target / "keep", 50);
    test::make_file(target / "sub" / "s", 7);
  }
  // Where the system cannot make one, nothing is there afterwards.
  static void make_link(const Path& to, const Path& at) {
    // The error is dropped, so callers test is_symlink to learn whether the link was made.
    std::error_code ignored;
    fs::create_directory_symlink(to, at, ignored);
  }

  // Nothing is running and nothing is queued, for whole-drive scans, folder loads and refreshes
  // alike.
  bool idle() const {
    return !app.scanning && !app.folder_load && app.pending_loads.empty() && app.pending_refreshes.empty();
  }
  // The update before the wait hands the host's next action to the app; without it the app could
  // still look idle from before.
  void settle() {
    app.update(host);
    ASSERT_TRUE(test::run_frames_until(app, host, [&] { return idle(); }));
  }
  // For paths that must be in the tree. Tests that expect a missing node call find_node
  // themselves.
  TreeNode& node(const Path& path) {
    TreeNode* found = find_node(*app.root, path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  // Goes through the host and whole frames until the result is in. Calling refresh_folder
  // directly, as some tests do, only queues the folder.
  void refresh(const Path& folder) {
    host.next_folders = TreeAction{TreeAction::Kind::Refresh, folder};
    settle();
  }

  test::TempDir tmp;
  test::ScopedEnv env;
  Path drive;
  Path target;
  App app;
  TestHost host;
};

// x1 and x2 make 1234 bytes, so target falls from 1291 to 57 and each folder above it loses the
// same amount. What remains is keep with 50 and sub with 7, largest first.
TEST_F(Refresh, DeletedBytesLeaveTheFolderAndEachAncestor) {
  const std::vector<Path> chain = {drive, drive / "top", drive / "top" / "mid", target};
  std::vector<std::uint64_t> before;
  for (const Path& p : chain) before.push_back(node(p).size);
  ASSERT_EQ(before.back(), 1291u);
  app.figures.disk_free = 0;  // the folder scan brings the volume's figures again

  fs::remove(target / "x1");
  fs::remove(target / "x2");
  app.current = target;
  refresh(target);

  for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(node(chain[i]).size, before[i] - 1234) << chain[i];
  ASSERT_EQ(node(target).children.size(), 2u);
  EXPECT_EQ(node(target).children[0].name, "keep");
  EXPECT_EQ(node(target).children[1].name, "sub");
  EXPECT_TRUE(node(target).loaded);
  EXPECT_TRUE(node(target).expanded);
  EXPECT_GT(app.figures.disk_free, 0u);
  EXPECT_TRUE(path_equal(app.current, target));
  // The expanded sub-folder came back as a fresh node, opened and loaded again.
  const TreeNode& sub = node(target / "sub");
  EXPECT_TRUE(sub.expanded);
  EXPECT_TRUE(sub.loaded);
  ASSERT_EQ(sub.children.size(), 1u);
  EXPECT_EQ(sub.children[0].name, "s");
  // reexpand holds the folders that are still to be opened again; it must be empty once sub is
  // back.
  EXPECT_TRUE(app.reexpand.empty());
}

// elsewhere grows from 10 to 5010 bytes and so passes top with its 1391, which has to reorder the
// root's children.
TEST_F(Refresh, GrowthIsAddedAndSiblingsStayLargestFirst) {
  const std::uint64_t root_before = app.root->size;
  test::make_file(drive / "elsewhere" / "big", 5000);
  refresh(drive / "elsewhere");
  EXPECT_EQ(node(drive / "elsewhere").size, 5010u);
  EXPECT_EQ(app.root->size, root_before + 5000);
  EXPECT_EQ(app.root->children.front().name, "elsewhere");
}

// The cache holds the sizes of the root's children, so refreshing one of them must reach the file:
// top goes from 1391 to 1291.
TEST_F(Refresh, ARootChildRewritesTheCacheFile) {
  fs::remove(drive / "top" / "other");
  refresh(drive / "top");
  const auto cached = load_cache(app.exe_dir);
  ASSERT_TRUE(cached.has_value());
  std::optional<std::uint64_t> top_size;
  for (const TreeNode& child : cached->children) {
    if (path_equal(child.path, drive / "top")) top_size = child.size;
  }
  EXPECT_EQ(top_size, 1291u);
}

TEST_F(Refresh, ADeeperFolderLeavesTheCacheFileAlone) {
  const fs::path file = cache_path(app.exe_dir);
  // With the file removed beforehand, a rewrite would show as the file being there again.
  fs::remove(file);
  fs::remove(target / "x1");
  refresh(target);
  EXPECT_FALSE(fs::exists(file));
}

// Refreshing a file means refreshing the folder that holds it: 1291 - 1000 leaves 291. The current
// path pointed at the deleted file and moves to that folder.
TEST_F(Refresh, AFileRefreshesItsFolderAndADeletedCurrentFileLeavesTheFolderCurrent) {
  app.current = target / "x1";
  fs::remove(target / "x1");
  refresh(target / "x1");
  EXPECT_EQ(node(target).size, 291u);
  EXPECT_EQ(find_node(*app.root, target / "x1"), nullptr);
  EXPECT_TRUE(path_equal(app.current, target));
}

TEST_F(Refresh, AVanishedFolderLeavesTheTreeAndItsParentBecomesCurrent) {
  const Path mid = drive / "top" / "mid";
  const std::uint64_t mid_before = node(mid).size;
  const std::uint64_t root_before = app.root->size;
  // Current lies inside the folder that vanishes, so it has to climb past target to mid, the
  // nearest folder left.
  app.current = target / "sub";
  fs::remove_all(target);
  refresh(target);
  EXPECT_EQ(find_node(*app.root, target), nullptr);
  EXPECT_EQ(node(mid).size, mid_before - 1291);
  EXPECT_EQ(app.root->size, root_before - 1291);
  EXPECT_TRUE(path_equal(app.current, mid));
}

// No frame runs in this test, so the queue shows just what refresh_folder did.
TEST_F(Refresh, NothingWhileAScanCoversIt) {
  const struct {
    const char* name;
    std::function<void(App&)> busy;
  } cases[] = {
      {"whole-drive scan", [](App& a) { a.scanning = true; }},
      {"that folder's load",
       [&](App& a) {
         // Only the receiving end is kept. No answer will come, and none is needed, since the load
         // merely has to look under way.
         a.folder_load = FolderLoad{target, make_channel<ScanResult>().second};
       }},
      {"that folder's refresh",
       [&](App& a) {
         a.folder_load = FolderLoad{target, make_channel<ScanResult>().second, true};
       }},
      {"no tree", [](App& a) { a.root.reset(); }},  // last: it takes the tree
  };
  refresh_folder(app, target);
  refresh_folder(app, target);
  EXPECT_EQ(app.pending_refreshes.size(), 1u) << "asked twice, queued once";
  app.pending_refreshes.clear();
  for (const auto& c : cases) {
    c.busy(app);
    refresh_folder(app, target);
    EXPECT_TRUE(app.pending_refreshes.empty()) << c.name;
    // Clears the busy state so that the next case is tested on its own.
    app.scanning = false;
    app.folder_load.reset();
  }
}

// The new scan covers whatever was queued, so the queue is emptied when it starts, not when it
// ends.
TEST_F(Refresh, AWholeDriveScanDropsQueuedRefreshes) {
  refresh_folder(app, target);
  app.start_scan(drive);
  EXPECT_TRUE(app.pending_refreshes.empty());
  // Lets the scan finish before the fixture takes the drive away.
  settle();
}

TEST_F(Refresh, TheCacheFileKeepsTheTimeOfTheWholeDriveScan) {
  // The window as a start from a cache file written an hour ago leaves it.
  const std::uint64_t an_hour_ago = unix_now() - 3600;
  const auto text = format_cache(drive, app.figures, an_hour_ago, *app.root);
  ASSERT_TRUE(text.has_value());
  // The temporary stream closes at the end of this statement, so the file is complete before
  // App::create reads it.
  std::ofstream(cache_path(app.exe_dir), std::ios::binary) << *text;
  app = App::create(StartupEnv{app.exe_dir, {}, unix_now()});
  ASSERT_TRUE(app.root.has_value());

  // elsewhere is a child of the root, so its refresh rewrites the cache. The new file must still
  // carry the old time, because the rest of the drive was not scanned again.
  fs::remove(drive / "elsewhere" / "e");
  refresh(drive / "elsewhere");
  ASSERT_EQ(node(drive / "elsewhere").size, 0u);
  EXPECT_EQ(load_cache(app.exe_dir)->saved_unix, an_hour_ago);

  const std::uint64_t before_rescan = unix_now();
  app.start_scan(drive);
  settle();
  EXPECT_GE(load_cache(app.exe_dir)->saved_unix, before_rescan);
}

// The cases build on one another: files go 6, 5, 4, 6 and folders 5, 5, 4, 5.
TEST_F(Refresh, FileAndFolderCountsChangeByWhatTheRefreshFound) {
  const struct {
    const char* what;
    Path folder;
    std::function<void()> change;
    std::int64_t files;
    std::int64_t dirs;
  } cases[] = {
      {"a file gone deep down", target, [&] { fs::remove(target / "x2"); }, -1, 0},
      {"a folder with its file gone below a top folder", drive / "top", [&] { fs::remove_all(target / "sub"); }, -1,
       -1},
      {"a file and a folder with a file added to a top folder", drive / "top",
       [&] {
         test::make_file(drive / "top" / "n1", 1);
         test::make_file(drive / "top" / "new" / "n2", 1);
       },
       2, 1},
  };
  ASSERT_EQ(app.figures.files, 6u);
  ASSERT_EQ(app.figures.dirs, 5u);
  for (const auto& c : cases) {
    const std::uint64_t files = app.figures.files;
    const std::uint64_t dirs = app.figures.dirs;
    c.change();
    refresh(c.folder);
    // A negative change converts to unsigned and wraps, which still gives the right sum: 6 + (-1)
    // is 5.
    EXPECT_EQ(app.figures.files, files + c.files) << c.what;
    EXPECT_EQ(app.figures.dirs, dirs + c.dirs) << c.what;
    EXPECT_EQ(host.statuses.back().files, app.figures.files) << c.what;
    // Only a refresh right below the drive rewrites the cache, so the deeper case has no new
    // figures to compare there.
    if (parent_of(c.folder) && path_equal(*parent_of(c.folder), drive)) {
      const ScanFigures cached = load_cache(app.exe_dir)->figures;
      EXPECT_EQ(cached.files, app.figures.files) << c.what;
      EXPECT_EQ(cached.dirs, app.figures.dirs) << c.what;
    }
  }
}

// The current folder deep inside the refreshed one waits while the folders on
// its way open again; once one of them is gone its nearest ancestor is current.
TEST_F(Refresh, ACurrentFolderGoneDeepInsideGivesWayToItsNearestAncestor) {
  const Path mid = drive / "top" / "mid";
  const struct {
    const char* what;
    std::function<void()> change;
    Path current_after;
  } cases[] = {
      {"nothing changed", [] {}, target / "sub"},
      {"target gone", [&] { fs::remove_all(target); }, mid},
  };
  for (const auto& c : cases) {
    // sub lies three levels below the refreshed top, so mid and target must be opened again before
    // it can be found. In the second case target is missing from mid, and the wait ends with mid
    // as current.
    app.current = target / "sub";
    c.change();
    refresh(drive / "top");
    EXPECT_TRUE(path_equal(app.current, c.current_after)) << c.what << ": " << app.current;
    // The central view must have been given the same folder in its last frame, not the one that is
    // gone.
    EXPECT_TRUE(path_equal(host.central_saw, c.current_after)) << c.what;
    EXPECT_NE(find_node(*app.root, app.current), nullptr) << c.what;
    EXPECT_TRUE(app.reexpand.empty()) << c.what << ": stale paths left";
  }
}

// What a rescan of its parent would show, as ScanResult's listing of the entry
// makes it: a link or a file where the folder was is that entry, never walked.
TEST_F(Refresh, AFolderThatIsNoFolderAnyMoreBecomesWhatARescanShows) {
  // The old subtree takes 4 files and 2 folders with it, and whatever stands there now is counted
  // instead. For the file of 77 bytes, mid goes from 1291 to 77, files from 6 to 3 and folders
  // from 5 to 3.
  const Path mid = drive / "top" / "mid";
  const struct {
    const char* what;
    std::function<void()> replace;
    bool link;
    bool stays;
    std::uint64_t size;
    std::int64_t files;  // what the entry counts for now, against four files
    std::int64_t dirs;   // and two folders before
  } cases[] = {
      {"a link to the drive", [&] { make_link(drive, target); }, true, true, 0, 1, 0},
      {"a file", [&] { test::make_file(target, 77); }, false, true, 77, 1, 0},
      {"nothing", [] {}, false, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const std::uint64_t mid_before = node(mid).size;
    const std::uint64_t files = app.figures.files;
    const std::uint64_t dirs = app.figures.dirs;
    app.current = target / "sub";
    fs::remove_all(target);
    c.replace();
    // Without links there is nothing to test, but target is already deleted and must be rebuilt
    // for the next case.
    if (c.link && !fs::is_symlink(target)) {
      std::cout << "no directory links on this system: " << c.what << " not tried\n";
      rebuild_target();
      continue;
    }
    // A link counts with the length its folder's listing gives it.
    const std::uint64_t size = c.link ? platform::look_up_entry(target)->size : c.size;
    refresh(target);

    const TreeNode* entry = find_node(*app.root, target);
    ASSERT_EQ(entry != nullptr, c.stays) << c.what;
    if (entry != nullptr) {
      EXPECT_FALSE(entry->is_dir) << c.what;
      EXPECT_EQ(entry->size, size) << c.what;
      EXPECT_TRUE(entry->children.empty()) << c.what;
    }
    EXPECT_EQ(node(mid).size, mid_before - 1291 + size) << c.what;
    EXPECT_EQ(app.figures.files, files - 4 + c.files) << c.what;
    EXPECT_EQ(app.figures.dirs, dirs - 2 + c.dirs) << c.what;
    // The old current path, sub, is gone in every case. The entry at target takes over if there is
    // one, even though it is no folder; otherwise its parent does.
    EXPECT_TRUE(path_equal(app.current, c.stays ? target : mid)) << c.what << ": " << app.current;

    // Restores the sizes and counts that the next case starts from.
    rebuild_target();
  }
}

// Unlike a vanished folder, one that cannot be read keeps its node. It is still counted, so
// folders drop by one, for sub, while all four files go.
TEST_F(Refresh, AFolderThatCannotBeOpenedStaysAsAnEmptyFolder) {
  const Path mid = drive / "top" / "mid";
  const std::uint64_t mid_before = node(mid).size;
  const std::uint64_t files = app.figures.files;
  const std::uint64_t dirs = app.figures.dirs;
  app.current = target / "sub";
  auto [tx, rx] = make_channel<ScanResult>();
  // Stands in for a refresh under way, its last field marking it as one, so that the test can send
  // the result by hand.
  app.folder_load = FolderLoad{target, std::move(rx), true};
  ScanResult unreadable;
  unreadable.root = target;
  unreadable.root_unreadable = true;
  tx.send(std::move(unreadable));
  settle();

  const TreeNode* entry = find_node(*app.root, target);
  ASSERT_NE(entry, nullptr) << "dropped from the tree";
  EXPECT_TRUE(entry->is_dir);
  EXPECT_EQ(entry->size, 0u);
  EXPECT_TRUE(entry->children.empty());
  EXPECT_EQ(node(mid).size, mid_before - 1291);
  EXPECT_EQ(app.figures.files, files - 4);
  EXPECT_EQ(app.figures.dirs, dirs - 1);
  EXPECT_TRUE(path_equal(app.current, target));
}

// The tree still has elsewhere as the folder it was when scanned. Only loading it reveals the
// link, which must replace the folder node and not be followed back into the drive.
TEST_F(Refresh, OpeningAFolderThatBecameALinkShowsTheLink) {
  const Path elsewhere = drive / "elsewhere";
  fs::remove_all(elsewhere);
  make_link(drive, elsewhere);
  if (!fs::is_symlink(elsewhere)) GTEST_SKIP() << "no directory links on this system";
  host.next_folders = test::select(elsewhere);
  settle();
  const TreeNode& entry = node(elsewhere);
  EXPECT_FALSE(entry.is_dir);
  EXPECT_EQ(entry.size, platform::look_up_entry(elsewhere)->size);  // the link's own length
  EXPECT_TRUE(entry.children.empty());
}

// Shift+F5's rescan with its rules, not a folder load of the whole drive.
TEST_F(Refresh, TheDriveOrAFileRightInItRescansTheWholeDrive) {
  test::make_file(drive / "right-in-it", 5);
  // The new file needs a node in the tree before it can be refreshed.
  app.start_scan(drive);
  settle();
  for (const Path& path : {drive, drive / "right-in-it"}) {
    host.next_folders = TreeAction{TreeAction::Kind::Refresh, path};
    // A single frame, not settle: the scan must be seen running before it ends.
    app.update(host);
    EXPECT_TRUE(app.scanning) << path;
    EXPECT_FALSE(app.folder_load.has_value()) << path;
    EXPECT_TRUE(app.pending_refreshes.empty()) << path;
    settle();
  }
}

// Progress of a real whole-drive scan as each frame handed it to the status bar.
TEST(ScanProgressShown, NeverGoesDownAndEndsAtTheResult) {
  test::TempDir tmp;
  test::ScopedEnv env;
  test::isolate_cache(env, (tmp.path() / "ProgramData").string());
  const Path drive = tmp.path() / "drive";
  // 40 folders of 50 files each, with 100 + d bytes per file in folder d. That makes 2000 files
  // and 50 * (4000 + 780) = 239000 bytes.
  for (int d = 0; d < 40; ++d) {
    for (int f = 0; f < 50; ++f) test::make_file(drive / std::to_string(d) / std::to_string(f), 100 + d);
  }
  App app;
  app.exe_dir = tmp.path() / "exe";
  TestHost host;
  app.start_scan(drive);
  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return !app.scanning; }));
  EXPECT_GT(app.scan_used, 0u) << "the volume's used space, as the job found it";

  ScanCounts last;
  for (const StatusInputs& s : host.statuses) {
    // Frames outside the scan carry no progress to compare.
    if (!s.scanning) continue;
    EXPECT_GE(s.progress.files, last.files);
    EXPECT_GE(s.progress.dirs, last.dirs);
    EXPECT_GE(s.progress.bytes, last.bytes);
    // Below 0.995 the share rounds to 99 percent at most, so a running scan never reads as
    // complete.
    EXPECT_LT(s.fraction, 0.995f);
    last = s.progress;
  }
  const ScanCounts result{app.figures.files, app.figures.dirs, app.root->size};
  EXPECT_EQ(result, (ScanCounts{2000, 40, 50 * (40 * 100 + 39 * 40 / 2)}));
  // The last figures shown are those of the finished result, not of the last progress report.
  EXPECT_EQ(app.scan_shown, result);
}

}  // namespace
}  // namespace bc
