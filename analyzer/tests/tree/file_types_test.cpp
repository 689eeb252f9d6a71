#include "tree/file_types.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bc {
namespace {

Path::string_type native(const char* name) { return Path(name).native(); }

TEST(FileTypes, ExtensionOrBucketOfAName) {
  const std::pair<const char*, std::string_view> cases[] = {
      {"disk.ISO", "iso"},
      {"archive.tar.gz", "gz"},
      {"a.b-c_d+e~f", "b-c_d+e~f"},
      {"Makefile", NO_EXTENSION},
      {".bashrc", NO_EXTENSION},
      {"trailing.", NO_EXTENSION},
      {"x.0123456789abcdef", "0123456789abcdef"},              // 16 characters
      {"x.0123456789abcdefg", OTHER_TYPES},                    // 17
      {"photo.jpg copy", OTHER_TYPES},                         // a blank
      {"name.\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb", OTHER_TYPES},  // not ASCII
  };
  std::string scratch;
  for (const auto& [name, want] : cases) EXPECT_EQ(type_of(NativeStringView(native(name)), scratch), want) << name;
}

TEST(FileTypes, SumsPerTypeAndOverflowsIntoOthersKeepingTheTotal) {
  FileTypes types;
  types.add(native("a.TXT"), 10);
  types.add(native("b.txt"), 5);
  types.add(native("README"), 6);
  for (std::size_t i = 0; i < MAX_FILE_TYPES + 5; ++i) types.add(native(("f.e" + std::to_string(i)).c_str()), 1);
  EXPECT_EQ(types.size(), MAX_FILE_TYPES + 2u);  // the table, plus its own two buckets
  EXPECT_EQ(types.total(), (TypeTotals{MAX_FILE_TYPES + 8, MAX_FILE_TYPES + 5 + 21}));
  const std::vector<FileType> sorted = types.sorted();
  EXPECT_EQ(sorted[0], (FileType{"txt", {2, 15}}));
  // 1,999 more extensions fill the table; six go to the others. Equal bytes: by name.
  EXPECT_EQ(sorted[1], (FileType{std::string(NO_EXTENSION), {1, 6}}));
  EXPECT_EQ(sorted[2], (FileType{std::string(OTHER_TYPES), {6, 6}}));
}

TEST(FileTypes, SizesSaturateAndARemovedPartTakesItsTypesAway) {
  FileTypes drive;
  drive.add(native("a.bin"), UINT64_MAX - 1);
  drive.add(native("b.bin"), 5);
  EXPECT_EQ(drive.total(), (TypeTotals{2, UINT64_MAX}));

  FileTypes folder;
  folder.add(native("c.log"), 3);
  folder.add(native("d.txt"), 4);
  drive.merge(folder);
  FileTypes part;
  part.add(native("c.log"), 3);
  drive.remove(part);
  const std::vector<FileType> want = {{"bin", {2, UINT64_MAX}}, {"txt", {1, 4}}};
  EXPECT_EQ(drive.sorted(), want);
}

}  // namespace
}  // namespace bc
