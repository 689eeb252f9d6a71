#include "cache/lists_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

// After a removal the list may hold fewer files than a full one while still
// standing for the drive's largest: a later refresh must not add files below the
// floor of the scan that made it, also after a restart.
TEST(ListsFile, KeepsTheFloorOfTheScanThatMadeTheList) {
  DriveLists lists = sample_lists();
  lists.floor = 2500;
  const auto text = format_lists(DRIVE, 1'700'000'000, lists);
  ASSERT_TRUE(text);
  const auto back = parse_lists(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lists.floor, 2500u);
  EXPECT_EQ(parse_lists_of(*text, ListsOwner{"C:\\", 1'700'000'000})->floor, 2500u);

  // A file from before the floor was written: a full list's smallest, else none.
  std::string old = *text;
  old.erase(old.find("floor = "), std::string("floor = 2500\n").size());
  EXPECT_EQ(parse_lists(old)->lists.floor, 0u);
}

TEST(ListsFile, LeavesOutWhatWouldNotReadBackAsTheSamePath) {
  DriveLists lists;
  lists.largest = {file("ok", 9),       file("tab\there", 8),  file("line\nbreak", 7),
                   file("cr\rhere", 6), file("../outside", 4), LargeFile{path_from_utf8("photos\0-old/a"s), 3},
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

TEST(ListsFile, ReadsNoMoreLinesThanTheWriterWrites) {
  // The files largest last: a reader that went on would keep the ones after the cut.
  std::string text;
  for (std::size_t i = 0; i < LARGEST_FILES + 50; ++i)
    text += "F\tf" + std::to_string(i) + '\t' + std::to_string(i) + '\n';
  for (std::size_t i = 0; i < MAX_FILE_TYPES + 2; ++i) text += "T\te" + std::to_string(i) + "\t1\t1\n";
  text += "T\te0\t5\t5\n";
  const auto back = parse_lists(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->lists.largest.size(), LARGEST_FILES);
  EXPECT_EQ(back->lists.largest.front(), file(("f" + std::to_string(LARGEST_FILES - 1)).c_str(), LARGEST_FILES - 1));
  EXPECT_EQ(back->lists.largest.back(), file("f0", 0));
  EXPECT_EQ(back->lists.types.size(), MAX_FILE_TYPES + 1);  // the last two counted as others
  const auto e0 = std::find_if(back->lists.types.begin(), back->lists.types.end(),
                               [](const FileType& type) { return type.name == "e0"; });
  ASSERT_NE(e0, back->lists.types.end());
  EXPECT_EQ(e0->totals, (TypeTotals{1, 1}));
}

// A path of exactly `bytes` bytes below the drive, of long Cyrillic folder names
// (two bytes a letter), so that a cut at any byte could fall inside a letter.
std::string deep_path(std::size_t bytes, char last) {
  std::string folder;
  for (int i = 0; i < 120; ++i) folder += "п";
  folder += '/';
  std::string path;
  while (path.size() + folder.size() + 8 <= bytes) path += folder;
  path.append(bytes - path.size(), last);
  return path;
}

TEST(ListsFile, KeepsPathsOfAnyLengthOnLinesOfBoundedLength) {
  DriveLists lists;
  for (const std::size_t bytes :
       {std::size_t{20'000}, std::size_t{5'000}, LISTS_LINE_PATH_TEXT + 1, LISTS_LINE_PATH_TEXT, std::size_t{1}}) {
    lists.largest.push_back(file(deep_path(bytes, 'f').c_str(), 100 + bytes));
  }
  lists.types = {{std::string(NO_EXTENSION), {5, 0}}};
  const auto text = format_lists(DRIVE, 9, lists);
  ASSERT_TRUE(text);
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    EXPECT_LE(end, 2 + LISTS_LINE_PATH_TEXT + 1 + 20);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  const auto back = parse_lists(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lists, lists);
}

TEST(ListsFile, StaysWithinItsSizeWhateverThePaths) {
  // A few more paths of 20,000 bytes than the file holds.
  const std::size_t count = LISTS_MAX_BYTES / 20'000 + 20;
  const std::string below = deep_path(20'000 - 5, 'f');
  DriveLists lists;
  for (std::size_t i = 0; i < count; ++i)
    lists.largest.push_back(file((std::to_string(1000 + i) + '/' + below).c_str(), 2 * count - i));
  lists.types = {{std::string(NO_EXTENSION), {count, 1}}};
  const auto text = format_lists(DRIVE, 9, lists);
  ASSERT_TRUE(text);
  EXPECT_LE(text->size(), LISTS_MAX_BYTES);
  const auto back = parse_lists(*text);
  ASSERT_TRUE(back);
  // The largest that fit, with none left out between them.
  ASSERT_GT(back->lists.largest.size(), count - 40);
  ASSERT_LT(back->lists.largest.size(), count);
  EXPECT_TRUE(std::equal(back->lists.largest.begin(), back->lists.largest.end(), lists.largest.begin()));
  EXPECT_EQ(back->lists.types, lists.types);
}

TEST(ListsFile, APathSpreadOverLinesReadsBackOnlyWhole) {
  const std::string head = "saved_unix = 5\ndrive = C:\\\n";
  const std::string too_long(LISTS_LINE_PATH_TEXT + 1, 'a');
  const struct {
    std::string lines;
    std::vector<LargeFile> read;
  } cases[] = {
      {"P\tlong/pa\nP\tth/\nL\tend\t9\n", {file("long/path/end", 9)}},
      {"L\talone\t9\n", {}},                        // no start
      {"P\tlong/\nF\tshort\t9\n", {}},              // a start never ended
      {"P\tlong/\nT\tiso\t1\t1\nL\tend\t9\n", {}},  // cut by another line
      {"P\t\nL\tend\t9\n", {}},                     // an empty piece
      {"P\t" + too_long + "\nL\tend\t9\n", {}},     // a piece longer than a line
      {"F\t" + too_long + "\t9\n", {}},
      {"P\t..\nL\t/x\t9\n", {}},  // the whole path must stay below the drive
      {"P\tlong/\nL\tend\t9\nF\tshort\t8\n", {file("long/end", 9), file("short", 8)}},
  };
  for (const auto& c : cases) {
    const auto back = parse_lists(head + c.lines);
    ASSERT_TRUE(back) << c.lines;
    EXPECT_EQ(back->lists.largest, c.read) << c.lines;
  }
}

TEST(ListsFile, TheKeyLinesBeforeTheFilesSayWhoseTheyAre) {
  const std::string text =
      "# Brindlecrest lists v1\nsaved_unix = 5\ndrive = C:\\\nF\tx\t1\nsaved_unix = 7\ndrive = D:\\\n";
  const DriveLists lists{{file("x", 1)}, {}};
  const struct {
    ListsOwner owner;
    bool read;
  } cases[] = {{{"C:\\", 5}, true}, {{"C:\\", 7}, false}, {{"D:\\", 5}, false}, {{"", 5}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(parse_lists_of(text, c.owner), c.read ? std::optional<DriveLists>(lists) : std::nullopt)
        << c.owner.drive << ' ' << c.owner.saved_unix;
  }
  EXPECT_FALSE(parse_lists_of("saved_unix = 5\ndrive = C:\\\xff\n", {"C:\\", 5}));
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
