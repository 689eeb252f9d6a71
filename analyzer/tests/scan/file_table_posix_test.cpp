/*
 * Runs a scan job on a freshly formatted NTFS image and compares its result with what the
 * file-table reader returns when called directly on the same image. The job gets the image through
 * its open_volume hook, while its root is an ordinary folder with other contents, so a table read
 * can be told from a walk. The comparison is skipped when no image can be made or the reader
 * refuses it. A further test checks that real paths here offer no table to read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <variant>

#include "ntfs/volume.hpp"
#include "platform/volume.hpp"
#include "scan/scan_method.hpp"
#include "scan_helpers.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

using test::make_file;
using test::TempDir;

// A fresh, empty NTFS volume in an image file, when mkntfs is installed.
bool make_ntfs_image(const Path& image) {
  make_file(image, 16u << 20);
  const std::string command =
      "PATH=\"$PATH:/usr/sbin:/sbin\" mkntfs -F -f -q -L t '" + image.string() + "' >/dev/null 2>&1";
  // Any status but 0 counts as no image, so a missing tool and a failed format both make the
  // caller skip.
  return std::system(command.c_str()) == 0;
}

// When the table is read, the job sends the reader's summary with its own root,
// volume figures and progress, and walks nothing.
TEST(FileTableScan, JobSendsTheReadersSummaryWithItsOwnFigures) {
  TempDir t;
  const Path image = t.path() / "volume.img";
  if (!make_ntfs_image(image)) GTEST_SKIP() << "mkntfs is not installed (package ntfs-3g)";
  const auto direct_source = platform::open_byte_source(image);
  ASSERT_NE(direct_source, nullptr);
  auto direct = ntfs::read_volume(*direct_source, t.path() / "root");
  if (const auto* refusal = std::get_if<ntfs::Refusal>(&direct)) {
    GTEST_SKIP() << "the file-table reader refuses a fresh mkntfs volume: " << refusal->reason;
  }
  const ScanResult& want = std::get<ScanResult>(direct);

  // The root holds what a walk would count instead.
  const Path root = t.path() / "root";
  // Made after the direct read. A walk would find this one file of 5 bytes, so falling back to it
  // could not pass for a table read.
  make_file(root / "only-on-the-walked-side", 5);
  auto entered = std::make_shared<std::atomic<int>>(0);
  ScanOptions options;
  options.progress = std::make_shared<ScanProgress>();
  options.open_volume = [image](const Path&) { return platform::open_byte_source(image); };
  options.on_enter = [entered](NativeStringView) { ++*entered; };
  auto [tx, rx] = make_channel<ScanResult>();
  run_scan(root, std::move(tx), options);
  // run_scan works on the calling thread, so its message is already queued here and no waiting is
  // needed.
  auto got = rx.try_recv();
  ASSERT_EQ(got.status, RecvStatus::Message);
  const ScanResult& res = *got.message;

  EXPECT_EQ(*entered, 0) << "nothing was walked";
  EXPECT_TRUE(path_equal(res.root, root));
  EXPECT_EQ(res.files, want.files);
  EXPECT_EQ(res.dirs, want.dirs);
  EXPECT_EQ(res.total_size, want.total_size);
  EXPECT_EQ(test::by_name(res), test::by_name(want));
  const auto volume = platform::query_volume(root);
  ASSERT_TRUE(volume.has_value());
  EXPECT_EQ(res.disk_total, volume->total) << "the volume holding the root, not the image's own size";
  EXPECT_EQ(options.progress->snapshot(), (ScanCounts{res.files, res.dirs, res.total_size}));
}

TEST(FileTableScan, RealScansHereAlwaysWalk) {
  EXPECT_EQ(platform::volume_file_system("/proc/self/fd"), std::nullopt) << "no disk";
  EXPECT_EQ(platform::volume_device_path("/"), std::nullopt);
  EXPECT_EQ(open_file_table_volume("/"), nullptr);
}

}  // namespace
}  // namespace bc
