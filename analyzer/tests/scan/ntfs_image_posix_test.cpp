// The file-table reader against a real NTFS image made with the ntfs-3g tools:
// the sums it gives and what a walk of the same volume mounted read-only gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "ntfs/table.hpp"
#include "ntfs_sources.hpp"
#include "ntfs_test_image.hpp"
#include "scan_helpers.hpp"

namespace bc {
namespace {

using test::ChildFacts;
using test::Expected;
using test::ImageSource;
using test::largest;
using test::Mount;
using test::read_image;

TEST(NtfsImage, SumsMatchWhatWasCreated) {
  NEED_IMAGE(img);
  ImageSource source(img.image);
  ScanProgress progress;
  auto got = ntfs::read_volume(source, "/volume", &progress);
  ASSERT_TRUE(std::holds_alternative<ScanResult>(got)) << std::get<ntfs::Refusal>(got).reason;
  const ScanResult& r = std::get<ScanResult>(got);
  EXPECT_EQ(r.files, img.expected.files);
  EXPECT_EQ(r.dirs, img.expected.dirs);
  EXPECT_EQ(r.total_size, img.expected.total);
  EXPECT_EQ(test::by_name(r), largest(img.expected.tops));
  ASSERT_EQ(r.children.size(), MAX_CHILDREN);
  EXPECT_EQ(r.children.front().path, Path("/volume/sparse"));
  EXPECT_TRUE(std::is_sorted(r.children.begin(), r.children.end(),
                             [](const ScanEntry& a, const ScanEntry& b) { return a.size > b.size; }));
  EXPECT_EQ(progress.snapshot(), (ScanCounts{r.files, r.dirs, r.total_size}));
  // The clusters in use, not the lengths: the sparse file's 3 GB fit the 48 MiB image.
  EXPECT_GT(progress.allocated(), 1'000'000u);
  EXPECT_LT(progress.allocated(), std::filesystem::file_size(img.image));
}

// The largest files as the image was filled, largest first, ties by path, and
// every file in the types.
TEST(NtfsImage, ListsMatchWhatWasCreated) {
  NEED_IMAGE(img);
  ImageSource source(img.image);
  auto got = ntfs::read_volume(source, "/volume");
  ASSERT_TRUE(std::holds_alternative<ScanResult>(got)) << std::get<ntfs::Refusal>(got).reason;
  const ScanResult& r = std::get<ScanResult>(got);
  std::vector<LargeFile> want;
  for (const auto& [path, size] : img.expected.file_sizes) want.push_back({Path(path), size});
  std::sort(want.begin(), want.end(), ranks_before);
  ASSERT_GT(want.size(), LARGEST_FILES);
  want.resize(LARGEST_FILES);
  EXPECT_EQ(r.lists.largest, want);
  TypeTotals sum;
  for (const FileType& type : r.lists.types) {
    sum.files += type.totals.files;
    sum.bytes += type.totals.bytes;
  }
  EXPECT_EQ(sum, (TypeTotals{img.expected.files, img.expected.total}));
}

// The image is only a fair test when the table really is in pieces and some
// record really spills into extension records.
TEST(NtfsImage, HoldsAFragmentedTableAndAnAttributeList) {
  NEED_IMAGE(img);
  ImageSource source(img.image);
  std::array<std::byte, ntfs::BOOT_SECTOR_SIZE> boot{};
  ASSERT_TRUE(source.read_at(0, boot));
  ntfs::Table table(source, ntfs::read_boot_sector(boot));
  EXPECT_GT(table.runs().size(), 1u);
  std::size_t with_list = 0;
  std::vector<std::byte> record(table.geometry().record_size);
  for (std::uint64_t n = 0; n < table.record_count(); ++n) {
    if (!table.in_use(n)) continue;
    table.read_records(n, 1, record);
    const ntfs::RecordHeader h = table.prepare(n, record);
    ntfs::for_each_attribute(record, h,
                             [&](const ntfs::Attribute& a) { with_list += a.type == ntfs::ATTR_ATTRIBUTE_LIST; });
  }
  EXPECT_GE(with_list, 2u) << "the many-names file and the many-streams file";
}

// A walk of the same volume mounted read-only agrees wherever Linux shows what
// Windows shows. It differs under "reparse": ntfs-3g shows every reparse point and
// every Interix link as a symbolic link (length: its target text), so the walk
// counts the dropped cloud folder as a link and the links with their text's length.
TEST(NtfsImage, AgreesWithAWalkOfTheMountedVolume) {
  NEED_IMAGE(img);
  ImageSource source(img.image);
  const ScanResult mine = read_image(source, img.mnt);
  Mount mount(img.image, img.mnt, "ro");
  ASSERT_TRUE(mount.mounted());
  const ScanResult walked = test::scan_now(img.mnt);
  const ScanResult walked_reparse = test::scan_now(img.mnt / "reparse");
  for (const ScanEntry& c : mine.children) EXPECT_TRUE(std::filesystem::exists(c.path)) << c.path;
  mount.unmount();

  auto without_reparse = [](std::map<std::string, ChildFacts> tops) {
    tops.erase("reparse");
    return tops;
  };
  EXPECT_EQ(without_reparse(test::by_name(mine)), without_reparse(test::by_name(walked)));
  const Expected& e = img.expected;
  const std::uint64_t mine_reparse_files = 4;  // plain, interix, the junction and the symbolic link
  EXPECT_EQ(mine.files - mine_reparse_files, walked.files - walked_reparse.files);
  EXPECT_EQ(mine.dirs, walked.dirs - walked_reparse.dirs);
  EXPECT_EQ(mine.total_size - e.tops.at("reparse").size, walked.total_size - walked_reparse.total_size);
}

}  // namespace
}  // namespace bc
