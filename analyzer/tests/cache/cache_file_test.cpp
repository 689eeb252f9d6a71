/*
 * Checks the cache against a real file system: which place cache_path chooses, and what save_cache
 * and load_cache do there, failures included. SetUp points ProgramData into a temporary folder,
 * where saving and loading then meet; tests that clear or change the variable reach the other
 * places. Damaged or foreign files are put there with write_bytes, and read_bytes shows what a
 * save really left. Neither saving nor loading reports an error: a failed save leaves no trace in
 * its result, and a failed load gives no value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cache/cache_file.hpp"
#include "platform/system.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps carriage returns, so the check for '\r' in SaveThenLoad means something on
// Windows too. A file that cannot be opened reads as an empty string.
std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the folders first, as ofstream creates none. The unnamed stream closes at the end of its
// statement, so the bytes are in place for the next load.
void write_bytes(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// One folder and one file, in this order: the tests index them by position, and pop_back() takes
// away the file. Both lie right below the drive used for saving, because other children would be
// left out of the cache.
TreeNode sample_root() {
  TreeNode root = root_node(path_from_utf8("/c"));
  for (auto [name, size, dir] : {std::tuple{"/c/Windows", 300u, true}, std::tuple{"/c/swap", 200u, false}}) {
    TreeNode n;
    n.path = path_from_utf8(name);
    n.name = display_name(n.path);
    n.size = size;
    n.is_dir = dir;
    root.children.push_back(n);
  }
  root.loaded = true;
  return root;
}

const Path DRIVE = path_from_utf8("/c");

// In order: disk total, disk free, files, folders and the scan time in milliseconds.
ScanFigures sample_figures() { return {1000, 400, 12, 3, U128(2500)}; }

class CacheFile : public ::testing::Test {
 protected:
  void SetUp() override { test::isolate_cache(env, (dir.path() / "ProgramData").string()); }

  // Spelled out here and not taken from cache_path, so PathUnderProgramData compares two
  // independent results.
  fs::path expected_file() const { return dir.path() / "ProgramData" / "Brindlecrest" / "config"; }
  fs::path exe_dir() const { return dir.path() / "exe"; }

  test::TempDir dir;
  test::ScopedEnv env;
};

TEST_F(CacheFile, PathUnderProgramData) { EXPECT_TRUE(path_equal(cache_path(exe_dir()), expected_file())); }

// Holds only while the system offers no user cache folder either; where there is one, it comes
// before the place beside the executable, as the next test shows.
TEST_F(CacheFile, PathBesideTheExecutableWithoutProgramData) {
  env.set("ProgramData", std::nullopt);
  EXPECT_TRUE(path_equal(cache_path(exe_dir()), exe_dir() / "data" / "config"));
}

TEST_F(CacheFile, PathInTheUserCacheWhereTheSystemHasOne) {
  env.set("ProgramData", std::nullopt);
  env.set("XDG_CACHE_HOME", (dir.path() / "xdg").string());
  env.set("HOME", (dir.path() / "home").string());
  // The expected path follows what the platform reports, so the test holds on systems with and
  // without a user cache folder. Where there is one, XDG_CACHE_HOME must win over HOME, as both
  // are set.
  const auto user_cache = platform::user_cache_dir();
  const fs::path expected = user_cache ? *user_cache / "Brindlecrest" / "config" : exe_dir() / "data" / "config";
  EXPECT_TRUE(path_equal(cache_path(exe_dir()), expected));
  if (user_cache) {
    EXPECT_TRUE(path_equal(*user_cache, dir.path() / "xdg"));
  }
}

TEST_F(CacheFile, SaveThenLoad) {
  const TreeNode root = sample_root();
  // The time the caller gives, not the time of writing: a refresh keeps the scan's.
  const std::uint64_t saved = unix_now() - 5000;
  save_cache(DRIVE, sample_figures(), saved, exe_dir(), &root);

  const std::string text = read_bytes(expected_file());
  EXPECT_EQ(text.rfind("# Brindlecrest config v1\nsaved_unix = ", 0), 0u);
  EXPECT_EQ(text.find('\r'), std::string::npos);

  const auto cached = load_cache(exe_dir());
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(cached->saved_unix, saved);
  EXPECT_EQ(cached->drive, "/c");
  EXPECT_EQ(cached->figures, sample_figures());
  ASSERT_EQ(cached->children.size(), 2u);
  EXPECT_EQ(cached->children[0].name, "Windows");
  EXPECT_TRUE(cached->children[0].is_dir);
  EXPECT_EQ(cached->children[1].size, 200u);
}

TEST_F(CacheFile, SaveReplacesTheOldFileAndLeavesNothingElse) {
  // If a save wrote over the start of the old file without cutting it off, a long tail of x would
  // remain.
  write_bytes(expected_file(), std::string(100000, 'x'));  // longer than the new text
  TreeNode root = sample_root();
  save_cache(DRIVE, sample_figures(), unix_now(), exe_dir(), &root);
  root.children.pop_back();
  ScanFigures second = sample_figures();
  second.files = 99;
  save_cache(DRIVE, second, unix_now(), exe_dir(), &root);

  const auto cached = load_cache(exe_dir());
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(cached->figures.files, 99u);
  EXPECT_EQ(cached->children.size(), 1u);
  // Lists the whole folder: after two saves the cache must be its only entry, with no temporary
  // file beside it.
  std::vector<fs::path> entries(fs::directory_iterator(expected_file().parent_path()), fs::directory_iterator());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].filename(), "config");
}

// Without a tree there must be no file at all, not one holding only the figures.
TEST_F(CacheFile, SaveWithoutRootWritesNothing) {
  save_cache(DRIVE, sample_figures(), unix_now(), exe_dir(), nullptr);
  EXPECT_FALSE(fs::exists(expected_file()));
}

// The test makes neither the executable's folder nor data below it, so the save has to create what
// is missing.
TEST_F(CacheFile, SaveWithoutProgramDataCreatesTheDataFolder) {
  env.set("ProgramData", std::nullopt);
  const TreeNode root = sample_root();
  save_cache(DRIVE, sample_figures(), unix_now(), exe_dir(), &root);
  const auto cached = load_cache(exe_dir());
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(cached->figures.files, 12u);
  EXPECT_TRUE(fs::exists(exe_dir() / "data" / "config"));
}

TEST_F(CacheFile, FailedSaveIsSilent) {
  // The data folder would have to be made below a plain file.
  write_bytes(dir.path() / "blocker", "file");
  // No folder can be made below a plain file, whatever rights the test runs with, so the failure
  // is certain. The save must return without throwing and leave that file as it was.
  env.set("ProgramData", (dir.path() / "blocker").string());
  const TreeNode root = sample_root();
  save_cache(DRIVE, sample_figures(), unix_now(), exe_dir(), &root);
  EXPECT_FALSE(load_cache(exe_dir()).has_value());
  EXPECT_EQ(read_bytes(dir.path() / "blocker"), "file");
}

TEST_F(CacheFile, SaveOfAnUnwritableDriveKeepsTheOldFile) {
  const TreeNode root = sample_root();
  save_cache(DRIVE, sample_figures(), unix_now(), exe_dir(), &root);
  const std::string old = read_bytes(expected_file());
  // The line break would end the drive's line early and make the rest read as a second one, "drive
  // = /". Nothing can be written for such a drive, and the earlier file must stay the same byte
  // for byte.
  save_cache(path_from_utf8("/mnt/x\ndrive = /"), sample_figures(), unix_now(), exe_dir(), &root);
  EXPECT_EQ(read_bytes(expected_file()), old);
}

TEST_F(CacheFile, LoadGivesNothingForMissingUnreadableOrForeignFiles) {
  EXPECT_FALSE(load_cache(exe_dir()).has_value());  // missing

  fs::create_directories(expected_file());  // a folder where the file should be
  EXPECT_FALSE(load_cache(exe_dir()).has_value());
  // The folder has to go before a file of the same name can be written.
  fs::remove(expected_file());

  // The lines before it are well formed; the byte 0xC0, which no UTF-8 text contains, is enough to
  // refuse the file.
  write_bytes(expected_file(), "drive = C:\\\nsaved_unix = 1\n\xC0\n");  // not UTF-8
  EXPECT_FALSE(load_cache(exe_dir()).has_value());

  // A value alone does not mean a usable cache: callers must also check that the drive is not
  // empty.
  write_bytes(expected_file(), "");  // empty: read, but holds nothing
  const auto empty = load_cache(exe_dir());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->drive.empty());
}

// Larger than any file the writer makes: not ours, and not read, however good its start.
TEST_F(CacheFile, LoadGivesNothingForAFileLargerThanAnyCache) {
  const TreeNode root = sample_root();
  save_cache(DRIVE, sample_figures(), unix_now(), exe_dir(), &root);
  ASSERT_TRUE(load_cache(exe_dir()).has_value());
  // The load just above proves the contents good. Growing the file keeps them and puts its size
  // one byte past the limit.
  fs::resize_file(expected_file(), CACHE_MAX_BYTES + 1);  // the tail reads as NUL characters
  EXPECT_FALSE(load_cache(exe_dir()).has_value());
}

}  // namespace
}  // namespace bc
