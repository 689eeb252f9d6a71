// The drive's largest files and file types in the window's state: from whole-drive
// scans, kept with the cache file, changed by folder refreshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "app/app.hpp"
#include "cache/lists_file.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"
#include "test_host.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;
using test::TestHost;

// Every file below root, relative to it, as the largest-files list orders them.
std::vector<LargeFile> every_file(const Path& root) {
  std::vector<LargeFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back({fs::relative(entry.path(), root), entry.file_size()});
  }
  std::sort(files.begin(), files.end(), ranks_before);
  return files;
}

// The fixture's names only: a plain extension, or none.
std::map<std::string, TypeTotals> types_by_hand(const std::vector<LargeFile>& files) {
  std::map<std::string, TypeTotals> types;
  for (const LargeFile& file : files) {
    std::string extension = file.path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    TypeTotals& totals = types[extension.empty() ? std::string(NO_EXTENSION) : extension.substr(1)];
    totals.files += 1;
    totals.bytes += file.size;
  }
  return types;
}

std::map<std::string, TypeTotals> types_of(const DriveLists& lists) {
  std::map<std::string, TypeTotals> types;
  for (const FileType& type : lists.types) types[type.name] = type.totals;
  return types;
}

class DriveListsInApp : public ::testing::Test {
 protected:
  void SetUp() override {
    test::isolate_cache(env, (tmp.path() / "ProgramData").string());
    drive = tmp.path() / "drive";
    test::make_file(drive / "a" / "big.iso", 5000);
    test::make_file(drive / "a" / "x.txt", 300);
    test::make_file(drive / "a" / "deep" / "d.TXT", 20);
    test::make_file(drive / "b" / "keep.bin", 4000);
    test::make_file(drive / "b" / "notes", 10);
    test::make_file(drive / "root.txt", 700);
    app.exe_dir = tmp.path() / "exe";
    app.start_scan(drive);
    settle();
  }

  void settle() {
    app.update(host);
    ASSERT_TRUE(test::run_frames_until(app, host, [&] {
      return !app.scanning && !app.folder_load && app.pending_loads.empty() && app.pending_refreshes.empty();
    }));
  }
  void act(TreeAction action) {
    host.next_folders = action;
    settle();
  }
  void refresh(const Path& folder) { act(TreeAction{TreeAction::Kind::Refresh, folder}); }

  // The lists hold every file on the drive as it is now, and add up to the figures.
  void expect_lists_of_drive() {
    ASSERT_TRUE(app.lists.has_value());
    const std::vector<LargeFile> files = every_file(drive);
    EXPECT_EQ(app.lists->largest, files);
    EXPECT_EQ(types_of(*app.lists), types_by_hand(files));
    TypeTotals sum;
    for (const FileType& type : app.lists->types) {
      sum.files += type.totals.files;
      sum.bytes += type.totals.bytes;
    }
    EXPECT_EQ(sum, (TypeTotals{app.figures.files, app.root->size}));
  }

  // Started again from the cache file, once the lists kept beside it are read.
  App start_again() const {
    App started = App::create(StartupEnv{app.exe_dir, {drive.string()}, unix_now()});
    TestHost frames;
    EXPECT_TRUE(test::run_frames_until(started, frames, [&] { return !started.lists_intake; }));
    return started;
  }

  test::TempDir tmp;
  test::ScopedEnv env;
  Path drive;
  App app;
  TestHost host;
};

TEST_F(DriveListsInApp, AWholeDriveScanGivesItsLists) { expect_lists_of_drive(); }

TEST_F(DriveListsInApp, ScanningAnotherDriveDropsTheListsAtOnce) {
  ASSERT_TRUE(app.lists.has_value());
  test::make_file(tmp.path() / "other" / "o.bin", 3);
  app.type_filter = "iso";
  app.start_scan(tmp.path() / "other");
  EXPECT_FALSE(app.lists.has_value());
  EXPECT_FALSE(app.type_filter.has_value());
  settle();
  ASSERT_TRUE(app.lists.has_value());
  EXPECT_EQ(app.lists->largest, (std::vector<LargeFile>{{Path("o.bin"), 3}}));
}

TEST_F(DriveListsInApp, ARefreshedFolderShowsItsNewFilesAndKeepsTheOthers) {
  act(test::select(drive / "a"));
  test::make_file(drive / "a" / "new.iso", 9000);
  fs::remove(drive / "a" / "x.txt");
  refresh(drive / "a");
  expect_lists_of_drive();
  EXPECT_EQ(app.lists->largest.front(), (LargeFile{Path("a") / "new.iso", 9000}));
}

TEST_F(DriveListsInApp, RefreshesInsideARefreshedFolderKeepItsTypesRight) {
  act(test::select(drive / "a"));
  act(test::select(drive / "a" / "deep"));
  test::make_file(drive / "a" / "deep" / "more.txt", 111);
  refresh(drive / "a" / "deep");
  expect_lists_of_drive();

  test::make_file(drive / "a" / "other.gz", 50);
  refresh(drive / "a");
  expect_lists_of_drive();
  // The folder below was opened again: its new baseline counts on the next refresh.
  ASSERT_TRUE(find_node(*app.root, drive / "a" / "deep")->loaded);
  fs::remove(drive / "a" / "deep" / "d.TXT");
  refresh(drive / "a" / "deep");
  expect_lists_of_drive();
}

TEST_F(DriveListsInApp, AFolderClosedDuringItsParentsRefreshStartsWithoutABaseline) {
  act(test::select(drive / "a"));
  act(test::select(drive / "a" / "deep"));
  act(test::toggle(drive / "a" / "deep"));
  test::make_file(drive / "a" / "deep" / "more.txt", 111);
  refresh(drive / "a");
  ASSERT_FALSE(find_node(*app.root, drive / "a" / "deep")->loaded);
  refresh(drive / "a" / "deep");
  expect_lists_of_drive();
}

// The whole-drive scan kept what each root folder holds: one never opened is
// refreshed exactly, its counts and types included.
TEST_F(DriveListsInApp, ARootFolderNeverOpenedIsRefreshedExactly) {
  test::make_file(drive / "b" / "huge.bin", 8000);
  test::make_file(drive / "b" / "sub" / "s.gz", 8);
  fs::remove(drive / "b" / "notes");
  refresh(drive / "b");
  expect_lists_of_drive();
  EXPECT_EQ(app.figures.files, 7u);
  EXPECT_EQ(app.figures.dirs, 4u);
  EXPECT_FALSE(app.figures.counts_outdated);
  EXPECT_FALSE(app.lists->types_outdated);
}

// Deeper, a folder never opened has the counts its parent's scan gave it, but no
// types of its own: the types stay and say they are the last whole scan's.
TEST_F(DriveListsInApp, ADeeperFolderNeverOpenedKeepsItsCountsExactAndSaysTheTypesAreNot) {
  act(test::select(drive / "a"));
  ASSERT_FALSE(find_node(*app.root, drive / "a" / "deep")->loaded);
  const std::vector<FileType> types = app.lists->types;
  test::make_file(drive / "a" / "deep" / "e.gz", 30);
  refresh(drive / "a" / "deep");
  EXPECT_EQ(app.lists->largest, every_file(drive));
  EXPECT_EQ(app.figures.files, 7u);
  EXPECT_FALSE(app.figures.counts_outdated);
  EXPECT_EQ(app.lists->types, types);
  EXPECT_TRUE(app.lists->types_outdated);
}

// Started from the cache, nothing is known of a root folder: a refresh of it
// says so until the next whole-drive scan, also across a restart.
TEST_F(DriveListsInApp, FiguresNotKnownToBeCurrentSaySoUntilTheDriveIsScannedAgain) {
  app = start_again();
  test::make_file(drive / "b" / "huge.bin", 8000);
  refresh(drive / "b");
  EXPECT_TRUE(app.figures.counts_outdated);
  ASSERT_TRUE(app.lists.has_value());
  EXPECT_TRUE(app.lists->types_outdated);
  const App again = start_again();
  EXPECT_TRUE(again.figures.counts_outdated);
  ASSERT_TRUE(again.lists.has_value());
  EXPECT_TRUE(again.lists->types_outdated);

  app.start_scan(drive);
  settle();
  EXPECT_FALSE(app.figures.counts_outdated);
  EXPECT_FALSE(app.lists->types_outdated);
  expect_lists_of_drive();
}

TEST_F(DriveListsInApp, AFreshCacheStartsWithTheListsAsLastRefreshed) {
  App first = start_again();
  ASSERT_TRUE(first.lists.has_value());
  EXPECT_EQ(*first.lists, *app.lists);

  act(test::select(drive / "b"));
  test::make_file(drive / "b" / "more.bin", 6000);
  refresh(drive / "b");
  App second = start_again();
  ASSERT_TRUE(second.lists.has_value());
  EXPECT_EQ(*second.lists, *app.lists);
  EXPECT_EQ(second.lists->largest.front(), (LargeFile{Path("b") / "more.bin", 6000}));
}

TEST_F(DriveListsInApp, ListsWrittenForAnotherScanAreNotUsed) {
  const DriveLists other{{{Path("z"), 1}}, {{"z", {1, 1}}}};
  const struct {
    std::uint64_t saved_unix;
    bool used;
  } cases[] = {{app.scanned_unix, true}, {app.scanned_unix - 1, false}, {app.scanned_unix + 1, false}};
  for (const auto& c : cases) {
    save_lists(drive, c.saved_unix, app.exe_dir, other);
    const App started = start_again();
    ASSERT_TRUE(started.root.has_value());
    EXPECT_EQ(started.lists, c.used ? std::optional<DriveLists>(other) : std::nullopt) << c.saved_unix;
  }
}

}  // namespace
}  // namespace bc
