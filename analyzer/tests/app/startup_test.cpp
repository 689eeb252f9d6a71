/*
 * Creates the app from a made-up environment and checks which of two states it starts in: scanning
 * the first drive with no tree yet, or showing the tree of a usable cache with no scan. SetUp
 * points the cache into a temporary folder first, and each test then decides with write_cache
 * what, if anything, lies there. Cache age is measured against the time handed in, not the real
 * clock. The first test goes the whole way round: its scan writes the cache from which a second
 * app starts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/app.hpp"
#include "cache/cache_file.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"
#include "test_host.hpp"

namespace bc {
namespace {

// A drive other than the first the system lists, as each system writes one.
const std::string OTHER_DRIVE = Path::preferred_separator == '\\' ? "D:\\" : "/d/";

namespace fs = std::filesystem;

// Handed to App::create as the present time, which makes cache ages exact to the second.
constexpr std::uint64_t NOW = 1'700'000'000;

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before any App is created, or the app would read and write a cache outside the
    // temporary folder.
    test::isolate_cache(env, (tmp.path() / "ProgramData").string());
    first = tmp.path() / "first";
    second = tmp.path() / "second";
    test::make_file(first / "one" / "file", 40);
    test::make_file(second / "two", 2);
  }

  // Only the cache file makes two apps created from this start differently.
  StartupEnv startup_env() const { return {tmp.path() / "exe", {first.string(), second.string()}, NOW}; }

  // The folder is made first because ofstream creates none. Binary mode keeps "\n" as one byte on
  // Windows, and the unnamed stream closes at the end of its statement, so the text is on disk
  // before an app reads it.
  void write_cache(const std::string& text) {
    const fs::path file = tmp.path() / "ProgramData" / "Brindlecrest" / "config";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // An empty drive leaves out the whole line, which is not the same as a line with an empty value.
  // The parentheses keep the + operators from taking in the condition. The two children add up to
  // 750, the size expected of the root.
  static std::string cache_text(std::uint64_t saved_unix, const std::string& drive) {
    return "# Brindlecrest config v1\n"
           "saved_unix = " +
           std::to_string(saved_unix) + "\n" + (drive.empty() ? "" : "drive = " + drive + "\n") +
           "disk_total = 900\n"
           "disk_free = 100\n"
           "files = 5\n"
           "dirs = 2\n"
           "scan_ms = 4200\n"
           "# children: path<TAB>size<TAB>D|F\n" +
           OTHER_DRIVE + "Games\t700\tD\n" + OTHER_DRIVE + "movie.mkv\t50\tF\n";
  }

  // No root and no files counted: nothing of a rejected cache, such as its 5 files, may show while
  // the scan runs.
  void expect_scanning_first_drive(const App& app) {
    EXPECT_TRUE(app.scanning);
    EXPECT_TRUE(app.scan_rx.has_value());
    EXPECT_FALSE(app.root.has_value());
    EXPECT_TRUE(path_equal(app.drive, first));
    EXPECT_TRUE(path_equal(app.current, first));
    EXPECT_EQ(app.figures.files, 0u);
  }

  test::TempDir tmp;
  test::ScopedEnv env;
  Path first;
  Path second;
};

TEST_F(Startup, WithoutCacheScansTheFirstDrive) {
  App app = App::create(startup_env());
  expect_scanning_first_drive(app);
  EXPECT_EQ(app.drives, (std::vector<std::string>{first.string(), second.string()}));
  EXPECT_TRUE(path_equal(app.exe_dir, tmp.path() / "exe"));
  EXPECT_EQ(app.view, ViewMode::Tiles);
  EXPECT_FALSE(app.show_about);
  EXPECT_FALSE(app.folder_load.has_value());
  EXPECT_TRUE(app.pending_loads.empty());

  // The first scan's result arrives, the tree shows it, and the cache is written ...
  test::TestHost host;
  // The scan's result is taken over only while frames run. Asserting the return value ends the
  // test on a timeout, before root is read.
  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return !app.scanning; }));
  ASSERT_TRUE(app.root.has_value());
  ASSERT_EQ(app.root->children.size(), 1u);
  EXPECT_EQ(app.root->children[0].size, 40u);

  // ... so that the next start shows it at once (the file holds the real time of writing).
  StartupEnv next_start = startup_env();
  next_start.now = unix_now();
  App next = App::create(next_start);
  EXPECT_FALSE(next.scanning);
  ASSERT_TRUE(next.root.has_value());
  ASSERT_EQ(next.root->children.size(), 1u);
  EXPECT_EQ(next.root->children[0].name, "one");
  EXPECT_TRUE(next.root->children[0].is_dir);
  EXPECT_EQ(next.figures.files, app.figures.files);
}

// The cache is 82,800 seconds old, within the day allowed, and its drive is not among those the
// environment lists; it is shown all the same.
TEST_F(Startup, FreshCacheOfAnotherDriveIsShownWithoutScanning) {
  write_cache(cache_text(NOW - 23 * 3600, OTHER_DRIVE));
  App app = App::create(startup_env());
  EXPECT_FALSE(app.scanning);
  EXPECT_FALSE(app.scan_rx.has_value());
  EXPECT_EQ(display_text(app.drive), OTHER_DRIVE);
  EXPECT_EQ(display_text(app.current), OTHER_DRIVE);
  EXPECT_EQ(app.drives.front(), first.string());  // the list still starts with the first drive
  ASSERT_TRUE(app.root.has_value());
  EXPECT_EQ(app.root->name, OTHER_DRIVE);
  EXPECT_TRUE(app.root->is_dir);
  EXPECT_TRUE(app.root->loaded);
  EXPECT_TRUE(app.root->expanded);
  EXPECT_EQ(app.root->size, 750u);  // the sum of the cached children
  ASSERT_EQ(app.root->children.size(), 2u);
  EXPECT_EQ(display_text(app.root->children[0].path), OTHER_DRIVE + "Games");
  EXPECT_TRUE(app.root->children[0].is_dir);
  // The cache has one level only, so a cached folder has a size but counts as not loaded.
  EXPECT_FALSE(app.root->children[0].loaded);
  EXPECT_FALSE(app.root->children[0].expanded);
  EXPECT_EQ(app.figures.disk_total, 900u);
  EXPECT_EQ(app.figures.disk_free, 100u);
  EXPECT_EQ(app.figures.files, 5u);
  EXPECT_EQ(app.figures.dirs, 2u);
  EXPECT_EQ(app.figures.scan_ms, U128(4200));
}

TEST_F(Startup, CacheAgeLimit) {
  struct Case {
    std::uint64_t saved_unix;
    bool used;
  };
  // The limit is one day, inclusive: 86,400 seconds pass and 86,401 do not. A time 600 seconds
  // ahead of the clock is accepted, and 0 is simply far too old.
  const Case cases[] = {{NOW - 86'400, true}, {NOW - 86'401, false}, {NOW + 600, true}, {0, false}};
  for (const auto& c : cases) {
    write_cache(cache_text(c.saved_unix, OTHER_DRIVE));
    App app = App::create(startup_env());
    EXPECT_EQ(app.root.has_value(), c.used) << c.saved_unix;
    EXPECT_EQ(app.scanning, !c.used) << c.saved_unix;
    if (!c.used) expect_scanning_first_drive(app);
  }
}

// Both texts are saved at NOW, so age cannot be what rules them out. A missing drive line and one
// with an empty value count alike.
TEST_F(Startup, CacheWithoutDriveIsNotUsed) {
  write_cache(cache_text(NOW, ""));
  expect_scanning_first_drive(App::create(startup_env()));
  write_cache(cache_text(NOW, "") + "drive = \n");
  expect_scanning_first_drive(App::create(startup_env()));
}

TEST_F(Startup, UnreadableCacheIsNotUsed) {
  // The byte 0xFF occurs in no UTF-8 text. One of them discards the whole file, not just its own
  // line.
  write_cache(cache_text(NOW, OTHER_DRIVE) + "\xFF\n");
  expect_scanning_first_drive(App::create(startup_env()));
}

TEST_F(Startup, CacheWithOnlyBadChildLinesGivesAnEmptyRoot) {
  // The first child line has no D or F field and the second has x for a size, so both are dropped.
  // The rest still counts: files = 3 is kept, and the missing disk figures do no harm.
  write_cache("saved_unix = " + std::to_string(NOW) + "\ndrive = D:\\\nfiles = 3\nD:\\a\t1\nD:\\b\tx\tD\t\n");
  App app = App::create(startup_env());
  EXPECT_FALSE(app.scanning);
  ASSERT_TRUE(app.root.has_value());
  EXPECT_TRUE(app.root->children.empty());
  EXPECT_EQ(app.root->size, 0u);
  EXPECT_EQ(app.figures.files, 3u);
}

// Only the start of the scan is checked, not its result, so the test does not depend on what that
// path holds.
TEST_F(Startup, NoDrivesFallsBackToC) {
  StartupEnv e = startup_env();
  e.drives.clear();
  App app = App::create(e);
  EXPECT_TRUE(app.scanning);
  EXPECT_EQ(display_text(app.drive), "C:\\");
  EXPECT_TRUE(app.drives.empty());
}

}  // namespace
}  // namespace bc
