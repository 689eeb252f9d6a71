// The file-table reader on volumes written record by record: the listing rules,
// every cluster and record size, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <variant>

#include "ntfs/volume.hpp"
#include "ntfs_synthetic.hpp"
#include "result_helpers.hpp"

namespace bc {
namespace {

using test::ChildFacts;
using test::SynthName;
using test::SynthRecord;
using test::SynthVolume;

constexpr std::uint32_t TAG_JUNCTION = 0xA0000003;
constexpr std::uint32_t TAG_CLOUD = 0x9000101A;
constexpr std::uint32_t TAG_DEDUP = 0x80000013;

constexpr bool WINDOWS_NAMES = Path::preferred_separator == '\\';
// A drive as the system writes it: there a step such as "D:x" would leave it.
const Path DRIVE = WINDOWS_NAMES ? Path("C:\\") : Path("/v");

SynthRecord folder(std::uint64_t parent, const std::string& name) {
  SynthRecord r;
  r.names = {{parent, name}};
  r.dir = true;
  return r;
}

SynthRecord file(std::uint64_t parent, const std::string& name, std::uint64_t size) {
  SynthRecord r;
  r.names = {{parent, name}};
  r.size = size;
  return r;
}

std::variant<ScanResult, ntfs::Refusal> read(const SynthVolume& v, ScanProgress* progress = nullptr,
                                             const Path& root = "/v") {
  test::MemorySource source(test::build_ntfs_image(v));
  return ntfs::read_volume(source, root, progress);
}

ScanResult sums(const SynthVolume& v, ScanProgress* progress = nullptr, const Path& root = "/v") {
  auto got = read(v, progress, root);
  if (auto* refusal = std::get_if<ntfs::Refusal>(&got)) throw std::runtime_error("refused: " + refusal->reason);
  return std::get<ScanResult>(std::move(got));
}

// One volume with an entry for each rule of what a listing shows.
SynthVolume rules_volume() {
  SynthVolume v;
  auto& r = v.records;
  r[24] = folder(5, "docs");
  r[25] = file(24, "a.txt", 1000);
  r[25].names.push_back({24, "A~1.TXT", 2});  // its short name: no entry of its own
  r[25].stream_size = 5000;                   // a named stream: not in the length
  r[26] = file(24, "linked", 300);
  r[26].names.push_back({40, "again", 0});  // a hard link in another folder
  r[27] = file(40, "ahead", 7);             // parent read after it
  r[28] = file(24, "stale", 999);
  r[28].names[0].parent_sequence = 9;  // the folder record was reused since
  r[29] = file(41, "orphan", 999);     // its folder is deleted
  r[30] = folder(5, "junction");
  r[30].reparse_tag = TAG_JUNCTION;  // a link: a non-folder of length 0
  r[31] = file(30, "behind_link", 999);
  r[32] = folder(5, "cloud");
  r[32].reparse_tag = TAG_CLOUD;  // dropped with everything below
  r[33] = file(32, "inside_cloud", 999);
  r[34] = file(5, "dedup", 12);
  r[34].reparse_tag = TAG_DEDUP;    // a reparse file that is no link: a file
  r[35] = file(11, "$Quota", 999);  // below $Extend: never listed
  r[36] = file(5, "spilled", 4321);
  r[36].names.push_back({24, "spilled_link", 1});
  r[36].extension = 37;  // names and data in an extension record
  r[38] = file(24, "deleted", 999);
  r[38].in_use = false;
  r[40] = folder(24, "later");
  r[41] = folder(24, "gone");
  r[41].in_use = false;
  r[42] = folder(5, "empty");
  r[43] = folder(47, "middle");
  r[44] = file(43, "grandparent_ahead", 5);  // its folder is read, that folder's parent not yet
  r[47] = folder(24, "upper");
  return v;
}

TEST(NtfsVolume, ListsTheLargestFilesWithTheirPathsAndEveryTypeAsTheSumsDo) {
  const ScanResult r = sums(rules_volume());
  const std::vector<LargeFile> want{
      {Path("docs") / "spilled_link", 4321},
      {Path("spilled"), 4321},
      {Path("docs") / "a.txt", 1000},
      {Path("docs") / "later" / "again", 300},  // a hard link, named in each of its folders
      {Path("docs") / "linked", 300},
      {Path("dedup"), 12},
      {Path("docs") / "later" / "ahead", 7},
      {Path("docs") / "upper" / "middle" / "grandparent_ahead", 5},
      {Path("junction"), 0},
  };
  EXPECT_EQ(r.lists.largest, want);
  const std::vector<FileType> types{{std::string(NO_EXTENSION), {8, 9266}}, {"txt", {1, 1000}}};
  EXPECT_EQ(r.lists.types, types);
  EXPECT_EQ(r.files, 9u);
}

// Names a damaged or hostile table may hold, and whether a folder of this system
// can list each as one name: those that cannot must never become a step of a path.
struct OddName {
  std::string name;
  bool plain_on_posix;
  bool plain_on_windows;
  bool plain() const { return WINDOWS_NAMES ? plain_on_windows : plain_on_posix; }
};
const OddName ODD_NAMES[] = {
    {"..", false, false},          {".", false, false},
    {"x/y", false, false},         {"\\", true, false},
    {"D:evil", true, false},       {"C:", true, false},
    {"x:stream.dat", true, false}, {std::string("cut\0short", 9), false, false},
    {"tab\there", true, false},    {"plain", true, true},
};

// Largest files as text, so that a failure shows their paths.
std::vector<std::string> as_text(const std::vector<LargeFile>& files) {
  std::vector<std::string> out;
  for (const LargeFile& f : files) out.push_back(display_text(f.path) + " " + std::to_string(f.size));
  return out;
}

// Each odd name right in the root, as a folder holding a file or as a file: all
// are counted where they lie, only plain ones become children or largest files.
TEST(NtfsVolume, RootEntriesThatAreNoPlainNameAreCountedButNeverListed) {
  for (const bool as_folder : {true, false}) {
    SCOPED_TRACE(as_folder ? "folders" : "files");
    SynthVolume v;
    std::vector<Path> children;
    std::vector<LargeFile> largest;
    std::uint64_t total = 0;
    std::uint64_t n = 24;
    std::uint64_t size = 1000;
    for (const OddName& odd : ODD_NAMES) {
      if (as_folder) {
        v.records[n] = folder(5, odd.name);
        v.records[n + 1] = file(n, "inside", size);
      } else {
        v.records[n] = file(5, odd.name, size);
      }
      if (odd.plain()) {
        children.push_back(join(DRIVE, Path(odd.name).native()));
        const Path own(odd.name);
        largest.push_back({as_folder ? join(own, Path("inside").native()) : own, size});
      }
      total += size;
      n += 2;
      size += 1000;
    }
    const ScanResult r = sums(v, nullptr, DRIVE);
    EXPECT_EQ(r.files, std::size(ODD_NAMES));
    EXPECT_EQ(r.dirs, as_folder ? std::size(ODD_NAMES) : 0u);
    EXPECT_EQ(r.total_size, total) << "refused entries still count where they lie";
    std::vector<Path> listed;
    for (const ScanEntry& c : r.children) {
      listed.push_back(c.path);
      const auto steps = steps_below(DRIVE, c.path);
      EXPECT_TRUE(steps && steps->size() == 1) << c.path;
    }
    std::reverse(children.begin(), children.end());  // largest first
    EXPECT_EQ(listed, children);
    std::reverse(largest.begin(), largest.end());
    EXPECT_EQ(as_text(r.lists.largest), as_text(largest));
  }
}

// Odd names below the root: a largest file whose path would hold one is left out.
TEST(NtfsVolume, NamesBelowTheRootThatAreNoPlainNameNameNoLargestFile) {
  SynthVolume v;
  v.records[24] = folder(5, "docs");
  std::vector<LargeFile> want;
  std::uint64_t total = 0;
  std::uint64_t n = 25;
  std::uint64_t size = 1000;
  for (const OddName& odd : ODD_NAMES) {
    const std::string folder_name = odd.name == "plain" ? "plain_dir" : odd.name;
    v.records[n] = file(24, odd.name, size);
    v.records[n + 1] = folder(24, folder_name);
    v.records[n + 2] = file(n + 1, "deeper", size + 1);
    if (odd.plain()) {
      const Path docs("docs");
      want.push_back({join(docs, Path(odd.name).native()), size});
      want.push_back({join(join(docs, Path(folder_name).native()), Path("deeper").native()), size + 1});
    }
    total += 2 * size + 1;
    n += 3;
    size += 1000;
  }
  const ScanResult r = sums(v, nullptr, DRIVE);
  EXPECT_EQ(r.files, 2 * std::size(ODD_NAMES));
  EXPECT_EQ(r.total_size, total);
  ASSERT_EQ(r.children.size(), 1u);
  EXPECT_EQ(r.children[0].size, total) << "every byte below docs counts there";
  std::sort(want.begin(), want.end(), ranks_before);
  EXPECT_EQ(as_text(r.lists.largest), as_text(want));
}

TEST(NtfsVolume, TheCutAmongEqualSizesGoesByPathNotByRecord) {
  SynthVolume v;
  const std::size_t count = LARGEST_FILES + 100;
  for (std::size_t i = 0; i < count; ++i) {
    v.records[24 + i] = file(5, "f" + std::to_string(20000 - i), 5);  // later records, earlier names
  }
  const ScanResult r = sums(v);
  ASSERT_EQ(r.lists.largest.size(), LARGEST_FILES);
  EXPECT_EQ(r.lists.largest.front().path.native(), Path("f" + std::to_string(20000 - count + 1)).native());
  EXPECT_EQ(r.lists.largest.back().path.native(), Path("f" + std::to_string(20000 - count + LARGEST_FILES)).native());
}

TEST(NtfsVolume, SumsWhatAListingShows) {
  ScanProgress progress;
  const ScanResult r = sums(rules_volume(), &progress);
  const std::map<std::string, ChildFacts> want{
      {"docs", {1000 + 300 + 300 + 7 + 4321 + 5, true}},
      {"junction", {0, false}},
      {"dedup", {12, false}},
      {"spilled", {4321, false}},
      {"empty", {0, true}},
  };
  EXPECT_EQ(test::by_name(r), want);
  // a.txt, linked twice, ahead, grandparent_ahead, junction, dedup, spilled twice
  EXPECT_EQ(r.files, 9u);
  EXPECT_EQ(r.dirs, 5u);  // docs, later, empty, middle, upper
  EXPECT_EQ(r.total_size, 1000u + 300 + 300 + 7 + 5 + 0 + 12 + 4321 + 4321);
  EXPECT_EQ(r.root, Path("/v"));
  EXPECT_EQ(progress.snapshot(), (ScanCounts{r.files, r.dirs, r.total_size}));
}

TEST(NtfsVolume, EveryClusterAndRecordSizeGivesTheSameSums) {
  struct Case {
    std::uint32_t sector, cluster, record, pieces;
  };
  const Case cases[] = {
      {512, 512, 512, 2},       // the smallest records: one fixup block each
      {512, 512, 1024, 3},      // records span two clusters, and may straddle two runs
      {512, 4096, 1024, 3},     // several records per cluster
      {4096, 4096, 4096, 2},    // one record per cluster
      {512, 65536, 1024, 2},    // a negative record size field
      {512, 2048, 4096, 4},     // a positive one of two clusters
      {512, 1 << 20, 1024, 1},  // a negative sectors-per-cluster field
  };
  const ScanResult reference = sums(rules_volume());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cluster) + "-byte clusters, " + std::to_string(c.record) + "-byte records");
    SynthVolume v = rules_volume();
    v.sector_size = c.sector;
    v.cluster_size = c.cluster;
    v.record_size = c.record;
    v.table_pieces = c.pieces;
    const ScanResult r = sums(v);
    EXPECT_EQ(test::by_name(r), test::by_name(reference));
    EXPECT_EQ(r.files, reference.files);
    EXPECT_EQ(r.dirs, reference.dirs);
    EXPECT_EQ(r.total_size, reference.total_size);
  }
}

TEST(NtfsVolume, RefusesWhatDoesNotAddUp) {
  struct Case {
    const char* what;
    void (*damage)(SynthVolume&);
    const char* reason;
  };
  const Case cases[] = {
      {"a loop of three folders",
       [](SynthVolume& v) {
         v.records[50] = folder(52, "x");
         v.records[51] = folder(50, "y");
         v.records[52] = folder(51, "z");
         v.records[53] = file(51, "f", 1);
       },
       "loop"},
      {"a folder with two names",
       [](SynthVolume& v) {
         v.records[24].names.push_back({5, "docs2", 1});
       },
       "several names"},
      {"an extension record of another base",
       [](SynthVolume& v) { v.records[60] = file(5, "thief", 1), v.records[60].extension = 37; }, "not its extension"},
      {"an unknown name space", [](SynthVolume& v) { v.records[25].names[0].name_space = 7; }, "namespace"},
      {"a length with the sign bit set", [](SynthVolume& v) { v.records[25].size = std::uint64_t{1} << 63; }, "size"},
      {"a parent past the table", [](SynthVolume& v) { v.records[25].names[0].parent = 100000; }, "past the table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SynthVolume v = rules_volume();
    c.damage(v);
    auto got = read(v);
    ASSERT_TRUE(std::holds_alternative<ntfs::Refusal>(got));
    EXPECT_NE(std::get<ntfs::Refusal>(got).reason.find(c.reason), std::string::npos)
        << std::get<ntfs::Refusal>(got).reason;
  }
}

TEST(NtfsVolume, ReadsTheTableInLargePiecesAndSkipsUnusedRecords) {
  SynthVolume v;
  for (std::uint64_t n = 0; n < 6000; ++n) v.records[24 + n] = file(5, "f" + std::to_string(n), n);
  v.spare_records = 20000;  // unused: the bitmap says so, and they are never read
  test::MemorySource source(test::build_ntfs_image(v));
  auto got = ntfs::read_volume(source, "/v");
  ASSERT_TRUE(std::holds_alternative<ScanResult>(got));
  EXPECT_EQ(std::get<ScanResult>(got).files, 6000u);
  // Boot sector, record 0, the bitmap, then 6 MB of records in 4 MB reads; then
  // the largest files' records once more, side by side in one read, for their names.
  EXPECT_EQ(source.reads(), 3u + 2u + 1u);
}

// A job nobody waits for any more (another drive was chosen) stops reading the
// table at the next large read instead of reading it to the end, and stops
// going through the records it has read within a few of them.
TEST(NtfsVolume, StopsBetweenLargeReadsOnceNobodyWaits) {
  SynthVolume v;
  for (std::uint64_t n = 0; n < 6000; ++n) v.records[24 + n] = file(5, "f" + std::to_string(n), n);
  test::MemorySource source(test::build_ntfs_image(v));
  ScanProgress progress;
  // Boot sector, record 0 and the bitmap, then the first 4 MB of records.
  auto got = ntfs::read_volume(source, "/v", &progress, [&source] { return source.reads() >= 3u + 1u; });
  ASSERT_TRUE(std::holds_alternative<ntfs::Refusal>(got));
  EXPECT_EQ(std::get<ntfs::Refusal>(got).reason, "stopped: nobody waits for the result");
  EXPECT_EQ(source.reads(), 3u + 1u) << "the first 4 MB of records, then no more";
  EXPECT_EQ(progress.snapshot(), ScanCounts{}) << "stopped before the first 4 MB of records were all counted";
}

// Nor does it finish a large read once asked: a table in many pieces takes one
// read per piece, and the stop comes between them.
TEST(NtfsVolume, StopsInsideALargeReadOnceNobodyWaits) {
  SynthVolume v;
  v.table_pieces = 40;
  for (std::uint64_t n = 0; n < 3000; ++n) v.records[24 + n] = file(5, "f" + std::to_string(n), n);
  test::MemorySource source(test::build_ntfs_image(v));
  auto got = ntfs::read_volume(source, "/v", nullptr, [&source] { return source.reads() >= 3u + 2u; });
  ASSERT_TRUE(std::holds_alternative<ntfs::Refusal>(got));
  EXPECT_EQ(std::get<ntfs::Refusal>(got).reason, "stopped: nobody waits for the result");
  EXPECT_EQ(source.reads(), 3u + 2u) << "two pieces of the first 4 MB of records, then no more";
}

}  // namespace
}  // namespace bc
