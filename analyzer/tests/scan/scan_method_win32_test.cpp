/*
 * Checks on Windows which paths are whole drives, which volume device a path belongs to, and that
 * a drive is walked when its volume yields no bytes. The last test scans the real C: drive, so it
 * can only ask for figures above zero, and it skips itself where the volume can be read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "platform/volume.hpp"
#include "scan/scan_method.hpp"
#include "scan_helpers.hpp"

namespace bc {
namespace {

TEST(ScanMethodWin32, DriveRootsAndTheirVolumes) {
  struct Case {
    const wchar_t* root;
    bool whole;
    std::optional<Path> device;
  };
  // A folder such as C:\Windows is no drive root but still has its drive's device. A share or a
  // relative path names no drive letter and gives no device.
  const Case cases[] = {
      {L"C:\\", true, Path(L"\\\\.\\C:")},         {L"d:/", true, Path(L"\\\\.\\d:")},
      {L"C:\\Windows", false, Path(L"\\\\.\\C:")}, {L"\\\\server\\share\\x", false, std::nullopt},
      {L"relative\\x", false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_whole_drive_root(c.root), c.whole) << display_text(Path(c.root));
    EXPECT_EQ(platform::volume_device_path(c.root), c.device) << display_text(Path(c.root));
  }
}

// Unelevated, or under Wine (whose C: says NTFS and opens, but gives no bytes),
// a whole-drive scan walks the drive as it always did.
TEST(ScanMethodWin32, WholeDriveWhoseVolumeGivesNoBytesIsWalked) {
  const Path drive = L"C:\\";
  if (auto volume = open_file_table_volume(drive)) {
    std::byte sector[512];
    // Opening alone proves nothing here; the first sector must also be readable before the test
    // gives way.
    if (volume->read_at(0, sector)) GTEST_SKIP() << "this process reads C:'s volume: its file table is used";
  }
  auto entered = std::make_shared<std::atomic<int>>(0);
  ScanOptions options;
  options.on_enter = [entered](NativeStringView) { ++*entered; };
  auto [tx, rx] = make_channel<ScanResult>();
  run_scan(drive, std::move(tx), options);
  auto got = rx.try_recv();
  ASSERT_EQ(got.status, RecvStatus::Message);
  EXPECT_GT(*entered, 0) << "the drive was walked";
  EXPECT_GT(got.message->files, 0u);
  EXPECT_FALSE(got.message->children.empty());
  EXPECT_GT(got.message->disk_total, 0u);
}

}  // namespace
}  // namespace bc
