/*
 * Pins how file names are sorted into types and how sizes add up per type. The first tests check
 * the name rule and the bounded table built on it, including the merging and removal of whole
 * tables. The tally test then computes exact totals from made-up files, checks a tally fed in
 * order against them, and uses that tally's result as the yardstick for the same files shuffled
 * through batches.
 */
#include "tree/file_types.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace bc {
namespace {

// Returns the text by value because the Path it comes from is a temporary; going through Path
// gives the platform's own character type, wide on Windows.
Path::string_type native(const char* name) { return Path(name).native(); }

// Only the part after the last dot counts, lowercased, so archive.tar.gz gives gz. A dot that
// opens or ends the name starts no extension, and an extension that is too long or holds an odd
// character lands in OTHER_TYPES.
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
  // Files: 2 txt, 1 README and MAX_FILE_TYPES + 5 numbered ones. Bytes: 10 + 5 + 6 = 21, plus one
  // for each numbered file.
  EXPECT_EQ(types.total(), (TypeTotals{MAX_FILE_TYPES + 8, MAX_FILE_TYPES + 5 + 21}));
  const std::vector<FileType> sorted = types.sorted();
  EXPECT_EQ(sorted[0], (FileType{"txt", {2, 15}}));
  // 1,999 more extensions fill the table; six go to the others. Equal bytes: by name.
  EXPECT_EQ(sorted[1], (FileType{std::string(NO_EXTENSION), {1, 6}}));
  EXPECT_EQ(sorted[2], (FileType{std::string(OTHER_TYPES), {6, 6}}));
}

// Adding 5 to UINT64_MAX - 1 must stop at UINT64_MAX, not wrap round to 3. Taking away the only
// log file leaves that type with nothing, so it must vanish from the list and not stay as a zero
// row.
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

// More extensions than a batch holds, of different lengths, some in several
// files; a few files with no extension or none that counts.
struct MadeFiles {
  std::vector<std::pair<std::string, std::uint64_t>> files;  // name, size
  std::map<std::string, TypeTotals> types;
};
MadeFiles made_files() {
  MadeFiles made;
  std::mt19937 random(5);
  // The caller names the expected type, so the expected totals don't depend on type_of.
  auto add = [&](const std::string& name, const std::string& type) {
    const std::uint64_t size = random() % 1000;
    made.files.emplace_back(name, size);
    made.types[type].files += 1;
    made.types[type].bytes += size;
  };
  for (std::size_t k = 0; k < 3 * TypeBatch::TYPES; ++k) {
    // 7919 shares no factor with 1000, so the numbers don't repeat before k reaches 1000. For k =
    // 2 this gives 15838 % 1000 = 838 and two z, so t838zz, and the loop below adds three files of
    // it.
    const std::string type = "t" + std::to_string(k * 7919 % 1000) + std::string(k % 4, 'z');
    for (std::size_t j = 0; j <= k % 3; ++j) add("f" + std::to_string(j) + "." + type, type);
  }
  add("README", std::string(NO_EXTENSION));
  add("a.b c", std::string(OTHER_TYPES));
  return made;
}

TEST(TypeTally, SameTypesWhateverTheOrderAndThePartsEachShownOneExact) {
  const MadeFiles made = made_files();
  // Leaves out the two buckets, which made_files fills with one file each.
  const std::size_t extensions = made.types.size() - 2;
  TypeTotals all;
  for (const auto& [type, totals] : made.types) {
    all.files += totals.files;
    all.bytes += totals.bytes;
  }
  // Bounds on the extensions counted and on those shown: roomy, tight on counting, tight on both,
  // and nothing counted at all.
  const struct { std::size_t counted, shown; } cases[] = {{1000, 2000}, {200, 2000}, {200, 100}, {0, 10}};
  std::mt19937 random(9);
  for (const auto& c : cases) {
    std::string scratch;
    TypeTally in_order(c.counted, c.shown);
    for (const auto& [name, size] : made.files) {
      in_order.add(type_of(NativeStringView(native(name.c_str())), scratch), {1, size});
    }
    const std::vector<FileType> want = in_order.result().sorted();

    std::size_t shown = 0;
    TypeTotals sum;
    for (const FileType& type : want) {
      sum.files += type.totals.files;
      sum.bytes += type.totals.bytes;
      if (type.name == NO_EXTENSION || type.name == OTHER_TYPES) continue;
      ++shown;
      // A type that is shown must carry its whole sum; one that gave way may not reappear with
      // only its later files.
      EXPECT_EQ(type.totals, made.types.at(type.name)) << type.name << ", case " << c.counted << "/" << c.shown;
    }
    EXPECT_EQ(shown, std::min({extensions, c.counted, c.shown})) << c.counted << "/" << c.shown;
    EXPECT_EQ(sum, all) << "every file counts somewhere";
    if (c.counted >= extensions && c.shown >= extensions) {
      std::map<std::string, TypeTotals> got;
      for (const FileType& type : want) got[type.name] = type.totals;
      EXPECT_EQ(got, made.types) << "nothing gives way under the bounds";
    }

    // The same files shuffled, counted by a few batches as scan threads count
    // them: each handed over when full, the rest at the end.
    for (int trial = 0; trial < 5; ++trial) {
      std::vector<std::pair<std::string, std::uint64_t>> files = made.files;
      std::shuffle(files.begin(), files.end(), random);
      std::vector<TypeBatch> batches(1 + random() % 4);
      TypeTally tally(c.counted, c.shown);
      for (const auto& [name, size] : files) {
        TypeBatch& batch = batches[random() % batches.size()];
        // The file is already counted when add asks for the handover. The batch goes on being
        // used, so take has to leave it empty, or its counts would enter the tally twice.
        if (batch.add(native(name.c_str()), size)) tally.take(batch);
      }
      for (TypeBatch& batch : batches) tally.take(batch);
      // Which types give way must not depend on the order files arrive in or on when batches are
      // handed over.
      EXPECT_EQ(tally.result().sorted(), want) << c.counted << "/" << c.shown << ", trial " << trial;
    }
  }
}

}  // namespace
}  // namespace bc
