// Refreshing one folder, and the running figures of scans as the status bar gets them.
#include "app/refresh.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.hpp"
#include "app/scripted_host.hpp"
#include "cache/cache_file.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;
using test::ScriptedHost;

// A drive with a folder two levels down (top/mid/target) holding files of known
// size and a sub-folder, scanned for real as the window would.
class Refresh : public ::testing::Test {
 protected:
  void SetUp() override {
    test::isolate_cache(env, (tmp.path() / "ProgramData").string());
    drive = tmp.path() / "drive";
    target = drive / "top" / "mid" / "target";
    test::make_file(target / "x1", 1000);
    test::make_file(target / "x2", 234);
    test::make_file(target / "keep", 50);
    test::make_file(target / "sub" / "s", 7);
    test::make_file(drive / "top" / "other", 100);
    test::make_file(drive / "elsewhere" / "e", 10);
    app.exe_dir = tmp.path() / "exe";
    app.start_scan(drive);
    settle();
    for (const Path& folder : {drive / "top", drive / "top" / "mid", target}) {
      host.next_actions = {test::select(folder)};
      settle();
    }
    host.next_actions = {test::toggle(target / "sub")};
    settle();
    ASSERT_TRUE(node(target / "sub").loaded);
  }

  bool idle() const {
    return !app.scanning && !app.folder_load && app.pending_loads.empty() && app.pending_refreshes.empty();
  }
  void settle() {
    app.update(host);
    ASSERT_TRUE(test::run_frames_until(app, host, [&] { return idle(); }));
  }
  TreeNode& node(const Path& path) {
    TreeNode* found = find_node(*app.root, path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  void refresh(const Path& folder) {
    host.next_actions = {{TreeAction::Kind::Refresh, folder}};
    settle();
  }

  test::TempDir tmp;
  test::ScopedEnv env;
  Path drive;
  Path target;
  App app;
  ScriptedHost host;
};

TEST_F(Refresh, DeletedBytesLeaveTheFolderAndEachAncestor) {
  const std::vector<Path> chain = {drive, drive / "top", drive / "top" / "mid", target};
  std::vector<std::uint64_t> before;
  for (const Path& p : chain) before.push_back(node(p).size);
  ASSERT_EQ(before.back(), 1291u);
  app.disk_free = 0;  // the folder scan brings the volume's figures again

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
  EXPECT_GT(app.disk_free, 0u);
  EXPECT_TRUE(path_equal(app.current, target));
  // The expanded sub-folder came back as a fresh node, opened and loaded again.
  const TreeNode& sub = node(target / "sub");
  EXPECT_TRUE(sub.expanded);
  EXPECT_TRUE(sub.loaded);
  ASSERT_EQ(sub.children.size(), 1u);
  EXPECT_EQ(sub.children[0].name, "s");
  EXPECT_TRUE(app.reexpand.empty());
}

TEST_F(Refresh, GrowthIsAddedAndSiblingsStayLargestFirst) {
  const std::uint64_t root_before = app.root->size;
  test::make_file(drive / "elsewhere" / "big", 5000);
  refresh(drive / "elsewhere");
  EXPECT_EQ(node(drive / "elsewhere").size, 5010u);
  EXPECT_EQ(app.root->size, root_before + 5000);
  EXPECT_EQ(app.root->children.front().name, "elsewhere");
}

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
  fs::remove(file);
  fs::remove(target / "x1");
  refresh(target);
  EXPECT_FALSE(fs::exists(file));
}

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
  app.current = target / "sub";
  fs::remove_all(target);
  refresh(target);
  EXPECT_EQ(find_node(*app.root, target), nullptr);
  EXPECT_EQ(node(mid).size, mid_before - 1291);
  EXPECT_EQ(app.root->size, root_before - 1291);
  EXPECT_TRUE(path_equal(app.current, mid));
}

TEST_F(Refresh, NothingWhileAScanCoversIt) {
  const struct {
    const char* name;
    std::function<void(App&)> busy;
  } cases[] = {
      {"whole-drive scan", [](App& a) { a.scanning = true; }},
      {"that folder's load",
       [&](App& a) {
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
    app.scanning = false;
    app.folder_load.reset();
  }
}

TEST_F(Refresh, AWholeDriveScanDropsQueuedRefreshes) {
  refresh_folder(app, target);
  app.start_scan(drive);
  EXPECT_TRUE(app.pending_refreshes.empty());
  settle();
}

// Progress of a real whole-drive scan as each frame handed it to the status bar.
TEST(ScanProgressShown, NeverGoesDownAndEndsAtTheResult) {
  test::TempDir tmp;
  test::ScopedEnv env;
  test::isolate_cache(env, (tmp.path() / "ProgramData").string());
  const Path drive = tmp.path() / "drive";
  for (int d = 0; d < 40; ++d) {
    for (int f = 0; f < 50; ++f) test::make_file(drive / std::to_string(d) / std::to_string(f), 100 + d);
  }
  App app;
  app.exe_dir = tmp.path() / "exe";
  ScriptedHost host;
  app.start_scan(drive);
  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return !app.scanning; }));
  EXPECT_GT(app.scan_used, 0u) << "the volume's used space, as the job found it";

  ScanCounts last;
  for (const StatusInputs& s : host.statuses) {
    if (!s.scanning) continue;
    EXPECT_GE(s.progress.files, last.files);
    EXPECT_GE(s.progress.dirs, last.dirs);
    EXPECT_GE(s.progress.bytes, last.bytes);
    EXPECT_LT(s.fraction, 0.995f);
    last = s.progress;
  }
  const ScanCounts result{app.files, app.dirs, app.root->size};
  EXPECT_EQ(result, (ScanCounts{2000, 40, 50 * (40 * 100 + 39 * 40 / 2)}));
  EXPECT_EQ(app.scan_shown, result);
}

}  // namespace
}  // namespace bc
