// A whole-drive job that reads a hostile file table: no name in it leads the
// tree or the largest files out of the drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ntfs_synthetic.hpp"
#include "scan/scan_job.hpp"

namespace bc {
namespace {

// The separator decides what is a single path step: with a backslash, D:evil and a lone backslash
// lead elsewhere, while with a slash they are ordinary names. Both lists of expected results
// depend on it.
constexpr bool WINDOWS_NAMES = Path::preferred_separator == '\\';
const Path DRIVE = WINDOWS_NAMES ? Path("C:\\") : Path("/");

test::SynthRecord entry(std::uint64_t parent, const std::string& name, bool dir, std::uint64_t size = 0) {
  test::SynthRecord r;
  r.names = {{parent, name}};
  r.dir = dir;
  r.size = size;
  return r;
}

TEST(FileTableScan, NamesThatLeaveTheDriveGiveNoChildAndNoLargestFile) {
  test::SynthVolume v;
  const char* odd_folders[] = {"..", ".", "x/y", "\\", "D:evil", "C:"};
  std::uint64_t n = 24;
  // A name takes two record numbers, a folder below record 5 and a file inside that folder: 24 and
  // 25 for the first name, 34 and 35 for the last, which leaves 36 for docs.
  for (const char* name : odd_folders) {
    v.records[n] = entry(5, name, true);
    v.records[n + 1] = entry(n, "inside.bin", false, 100);
    n += 2;
  }
  v.records[n] = entry(5, "docs", true);
  v.records[n + 1] = entry(n, "E:evil_in_docs.txt", false, 70);
  v.records[n + 2] = entry(n, "kept.txt", false, 10);
  v.records[n + 3] = entry(5, "D:evil_top.txt", false, 50);
  const std::vector<std::byte> image = test::build_ntfs_image(v);

  ScanOptions options;
  options.open_volume = [&image](const Path&) { return std::make_unique<test::MemorySource>(image); };
  options.query_volume = [](const Path&) { return std::nullopt; };
  auto [tx, rx] = make_channel<ScanResult>();
  run_scan(DRIVE, std::move(tx), options);
  auto got = rx.try_recv();
  ASSERT_EQ(got.status, RecvStatus::Message);
  const ScanResult& r = *got.message;

  // Six inside.bin and three other files: a rejected name costs an entry its place in the lists,
  // not in the sums.
  EXPECT_EQ(r.files, 9u);
  EXPECT_EQ(r.total_size, 6u * 100 + 70 + 10 + 50) << "every byte counts, named or not";
  std::vector<std::string> children;
  for (const ScanEntry& c : r.children) {
    const auto steps = steps_below(DRIVE, c.path);
    EXPECT_TRUE(steps && steps->size() == 1) << c.path;
    children.push_back(c.name);
  }
  std::sort(children.begin(), children.end());
  // With slashes, the names .., . and x/y still drop out. The rest are in byte order: capitals,
  // then the backslash, then docs.
  const std::vector<std::string> want_children =
      WINDOWS_NAMES ? std::vector<std::string>{"docs"}
                    : std::vector<std::string>{"C:", "D:evil", "D:evil_top.txt", "\\", "docs"};
  EXPECT_EQ(children, want_children);

  std::vector<std::string> largest;
  for (const LargeFile& f : r.lists.largest) {
    const auto steps = steps_below(DRIVE, join(DRIVE, f.path.native()));
    EXPECT_TRUE(steps && !steps->empty()) << f.path;
    largest.push_back(display_text(f.path));
  }
  // Largest first, ties by path: three files of 100 bytes, then 70, 50 and 10. A rejected folder
  // takes its contents out of this list too.
  const std::vector<std::string> want_largest =
      WINDOWS_NAMES ? std::vector<std::string>{"docs\\kept.txt"}
                    : std::vector<std::string>{"C:/inside.bin",           "D:evil/inside.bin", "\\/inside.bin",
                                               "docs/E:evil_in_docs.txt", "D:evil_top.txt",    "docs/kept.txt"};
  EXPECT_EQ(largest, want_largest);
}

}  // namespace
}  // namespace bc
