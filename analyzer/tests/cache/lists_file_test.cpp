#include "cache/lists_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scoped_env.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const Path DRIVE = path_from_utf8("C:\\");

LargeFile file(const char* utf8, std::uint64_t size) { return LargeFile{path_from_utf8(utf8), size}; }

DriveLists sample_lists() {
  return DriveLists{{file("Образы/disk.iso", 4000), file("a b/movie.mkv", 3000), file("x", 3000)},
                    {{"iso", {1, 4000}}, {std::string(NO_EXTENSION), {1, 3000}}, {"mkv", {1, 3000}}}};
}

TEST(ListsFile, ReadsBackWhatItWrites) {
  const auto text = format_lists(DRIVE, 1'700'000'000, sample_lists());
  ASSERT_TRUE(text);
  const auto back = parse_lists(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->saved_unix, 1'700'000'000u);
  EXPECT_EQ(back->drive, "C:\\");
  EXPECT_EQ(back->lists, sample_lists());
}

TEST(ListsFile, LeavesOutWhatWouldNotReadBackAsTheSamePath) {
  DriveLists lists;
  lists.largest = {file("ok", 9),
                   file("tab\there", 8),
                   file("line\nbreak", 7),
                   file("cr\rhere", 6),
                   file(std::string(LISTS_MAX_PATH_TEXT + 1, 'a').c_str(), 5),
                   file("../outside", 4),
                   LargeFile{path_from_utf8("photos\0-old/a"s), 3},
                   file("a//b", 2)};
  lists.types = {{"ok", {1, 9}}, {"NOT LOWER", {1, 1}}, {"..", {1, 1}}};
#ifndef _WIN32
  lists.largest.push_back(LargeFile{Path(std::string("bad\xff")), 3});
#else
  lists.largest.push_back(file("a\\D:evil", 3));
#endif
  const auto back = parse_lists(*format_lists(DRIVE, 1, lists));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lists.largest, (std::vector<LargeFile>{file("ok", 9)}));
  EXPECT_EQ(back->lists.types, (std::vector<FileType>{{"ok", {1, 9}}}));
}

TEST(ListsFile, HostileLinesAreSkippedAndNothingLeavesTheDrive) {
  // A NUL ends the path at every system call: "photos\0-old" would name photos.
  std::string text = "saved_unix = 5\ndrive = C:\\\ndrive = C:\\\0x\n"s;
  std::vector<std::string> lines = {"F\t/etc/passwd\t100",
                                    "F\t..\t100",
                                    "F\ta/../../b\t100",
                                    "F\t./a\t100",
                                    "F\tnumber\t-1",
                                    "F\tnumber\t99999999999999999999",
                                    "F\ttoo\tmany\t1",
                                    "F\t\t1",
                                    "T\tiso\t1",
                                    "T\tISO\t1\t1",
                                    "T\tiso\t1\t1\textra",
                                    "garbage",
                                    "F\tphotos\0-old\t100"s,
                                    "F\ta//b\t100"};
#ifdef _WIN32
  for (const char* line : {"F\tC:\\x\t100", "F\tC:x\t100", "F\t\\\\server\\share\t100", "F\t\\x\t100",
                           "F\ta\\..\\..\\b\t100", "F\ta\\D:evil\t100", "F\ta\x01\t100"}) {
    lines.push_back(line);
  }
#endif
  for (const std::string& line : lines) text += line + '\n';
  text += "F\tkept/one\t7\r\nT\tiso\t2\t7";  // a carriage return and a last line without line feed
  const auto back = parse_lists(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->drive, "C:\\");
  EXPECT_EQ(back->lists.largest, (std::vector<LargeFile>{file("kept/one", 7)}));
  EXPECT_EQ(back->lists.types, (std::vector<FileType>{{"iso", {2, 7}}}));
  EXPECT_FALSE(parse_lists("F\tnot utf-8 \xc3\x28\t1\n"));
}

TEST(ListsFile, KeepsAtMostTheLargestThousandInOrderAndTypesBounded) {
  std::string text;
  for (std::size_t i = 0; i < LARGEST_FILES + 50; ++i)
    text += "F\tf" + std::to_string(i) + '\t' + std::to_string(i) + '\n';
  for (std::size_t i = 0; i < MAX_FILE_TYPES + 50; ++i) text += "T\te" + std::to_string(i) + "\t1\t1\n";
  const auto back = parse_lists(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->lists.largest.size(), LARGEST_FILES);
  EXPECT_EQ(back->lists.largest.front(), file(("f" + std::to_string(LARGEST_FILES + 49)).c_str(), LARGEST_FILES + 49));
  EXPECT_EQ(back->lists.largest.back(), file("f50", 50));
  EXPECT_EQ(back->lists.types.size(), MAX_FILE_TYPES + 1);  // the rest counted as others
}

class ListsBesideTheCache : public ::testing::Test {
 protected:
  void SetUp() override { test::isolate_cache(env, (dir.path() / "ProgramData").string()); }
  fs::path exe_dir() const { return dir.path() / "exe"; }

  test::TempDir dir;
  test::ScopedEnv env;
};

TEST_F(ListsBesideTheCache, UsedOnlyWithTheCacheOfTheSameDriveAndScan) {
  EXPECT_TRUE(path_equal(lists_path(exe_dir()), dir.path() / "ProgramData" / "Brindlecrest" / "lists"));
  CachedScan cache;
  cache.drive = "C:\\";
  cache.saved_unix = 77;
  EXPECT_FALSE(load_lists(exe_dir(), cache));  // no file yet

  save_lists(DRIVE, 77, exe_dir(), sample_lists());
  EXPECT_EQ(load_lists(exe_dir(), cache), sample_lists());
  CachedScan later = cache;
  later.saved_unix = 78;
  EXPECT_FALSE(load_lists(exe_dir(), later));
  CachedScan other = cache;
  other.drive = "D:\\";
  EXPECT_FALSE(load_lists(exe_dir(), other));

  fs::remove(lists_path(exe_dir()));
  fs::create_directory(lists_path(exe_dir()));  // not a regular file
  EXPECT_FALSE(load_lists(exe_dir(), cache));
}

}  // namespace
}  // namespace bc
