/*
 * Checks how a scan picks between reading a volume's file table and walking the folders, and what
 * it delivers when the table cannot be used. The choice and the test for a drive root are checked
 * on literal values, so they need no real drive. The last test joins both paths in one run:
 * run_scan gets a ZeroVolume through its options, finds nothing usable there, and must still send
 * the totals of a plain walk.
 */
#include "scan/scan_method.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "platform/volume.hpp"
#include "scan_helpers.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

using test::make_file;
using test::TempDir;

TEST(ScanMethod, OnlyAnOpenedWholeNtfsDriveReadsTheFileTable) {
  struct Case {
    bool whole_drive_root;
    const char* file_system;
    bool volume_opened;
    ScanMethod want;
  };
  // The file system's name must match as a whole, in either case: "ntfs" passes, while "NTF" and
  // "NTFS " with a trailing space do not.
  const Case cases[] = {
      {true, "NTFS", true, ScanMethod::FileTable}, {true, "ntfs", true, ScanMethod::FileTable},
      {true, "NTFS", false, ScanMethod::Walk},  // not an administrator
      {false, "NTFS", true, ScanMethod::Walk},  // a folder scan
      {true, "FAT32", true, ScanMethod::Walk},     {true, "exFAT", true, ScanMethod::Walk},
      {true, "ReFS", true, ScanMethod::Walk},      {true, "NTFS ", true, ScanMethod::Walk},
      {true, "NTF", true, ScanMethod::Walk},       {true, "", true, ScanMethod::Walk},
      {true, "fuseblk", true, ScanMethod::Walk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose_scan_method(c.whole_drive_root, c.file_system, c.volume_opened), c.want)
        << c.whole_drive_root << " '" << c.file_system << "' " << c.volume_opened;
  }
}

TEST(ScanMethod, WholeDriveRootHasNoFolderNameOfItsOwn) {
  EXPECT_TRUE(is_whole_drive_root("/"));
  EXPECT_FALSE(is_whole_drive_root("/home"));
  EXPECT_FALSE(is_whole_drive_root("/home/"));
  EXPECT_FALSE(is_whole_drive_root(""));
}

TEST(ScanMethod, FoldersAreWalked) {
  TempDir t;
  EXPECT_EQ(open_file_table_volume(t.path()), nullptr);
}

// A volume of zeros holds no file table, whatever reads it.
class ZeroVolume final : public platform::ByteSource {
 public:
  bool read_at(std::uint64_t offset, std::span<std::byte> out) override {
    // Comparing with SIZE - offset avoids the sum offset + out.size(), which could wrap for a huge
    // offset. The first test has to come first, or the subtraction itself would wrap.
    if (offset > SIZE || out.size() > SIZE - offset) return false;
    std::memset(out.data(), 0, out.size());
    return true;
  }

 private:
  static constexpr std::uint64_t SIZE = 8u << 20;
};

TEST(ScanMethod, RefusedFileTableGivesTheWalksResult) {
  TempDir t;
  const Path r = t.path();
  make_file(r / "top.bin", 100);
  make_file(r / "a" / "x", 10);
  make_file(r / "a" / "b" / "y", 20);
  std::filesystem::create_directories(r / "empty");

  // Both counters are atomic because on_enter may run on either of the two walking threads.
  auto asked = std::make_shared<std::atomic<int>>(0);
  auto entered = std::make_shared<std::atomic<int>>(0);
  ScanOptions options;
  options.threads = 2;
  options.progress = std::make_shared<ScanProgress>();
  options.open_volume = [asked](const Path&) {
    ++*asked;
    return std::make_unique<ZeroVolume>();
  };
  options.on_enter = [entered](NativeStringView) { ++*entered; };
  auto [tx, rx] = make_channel<ScanResult>();
  run_scan(r, std::move(tx), options);
  // run_scan works on this thread and has sent its result by the time it returns, so a receive
  // that does not wait is enough.
  auto got = rx.try_recv();
  ASSERT_EQ(got.status, RecvStatus::Message);
  const ScanResult& res = *got.message;

  EXPECT_EQ(*asked, 1);
  EXPECT_GT(*entered, 0) << "the folders were walked";
  EXPECT_TRUE(path_equal(res.root, r));
  EXPECT_EQ(res.files, 3u);
  EXPECT_EQ(res.dirs, 3u);
  // 100 + 10 + 20 bytes. The three folders are a, a/b and empty; the root itself is not counted.
  EXPECT_EQ(res.total_size, 130u);
  const std::map<std::string, test::ChildFacts> want{
      {"top.bin", {100, false}}, {"a", {30, true}}, {"empty", {0, true}}};
  EXPECT_EQ(test::by_name(res), want);
  EXPECT_EQ(res.children.front().name, "top.bin");
  EXPECT_FALSE(res.root_unreadable);
  const auto volume = platform::query_volume(r);
  ASSERT_TRUE(volume.has_value());
  EXPECT_EQ(res.disk_total, volume->total);
  EXPECT_EQ(options.progress->snapshot(), (ScanCounts{3, 3, 130}));
}

}  // namespace
}  // namespace bc
