/*
 * Checks the running figures a scan shows while it works: they may only grow, they saturate
 * instead of wrapping, and they end at the result's own totals. ScanProgress is first driven
 * directly from several threads, then through real jobs, where a callback on entering a folder
 * stops a walker part way so that partial figures can be read. The later tests cover the volume's
 * used space, a count begun again after restart(), and a receiver that has no job behind it.
 */
#include "tree/scan_progress.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "scan/scan_job.hpp"
#include "scan_helpers.hpp"
#include "temp_dir.hpp"

namespace bc {

// Sits in bc and not in the unnamed namespace, so that argument-dependent lookup finds it and
// GoogleTest can print failing counts in words.
std::ostream& operator<<(std::ostream& os, const ScanCounts& f) {
  return os << "{files " << f.files << ", dirs " << f.dirs << ", bytes " << f.bytes << "}";
}

namespace {

using test::make_file;
using test::TempDir;

constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();

// Compares field by field: one figure going down is enough to fail, even if the others rose.
bool no_lower(const ScanCounts& later, const ScanCounts& earlier) {
  return later.files >= earlier.files && later.dirs >= earlier.dirs && later.bytes >= earlier.bytes;
}

TEST(ScanProgress, BytesFromManyThreadsSaturateAndNeverGoDown) {
  ScanProgress progress;
  constexpr int THREADS = 4;
  constexpr int BATCHES = 2000;
  // Enough that the bytes pass 2^64 a few hundred batches in.
  constexpr std::uint64_t BYTES = MAX / 1000;
  // Holds the adders back until every thread has been started, so that they really add at the same
  // time.
  std::atomic<bool> go{false};
  std::vector<std::thread> adders;
  for (int t = 0; t < THREADS; ++t) {
    adders.emplace_back([&] {
      while (!go) std::this_thread::yield();
      // The four threads add 8,000 batches in all. The byte sum reaches the ceiling after about
      // 1,000 of them, so the remaining adds test that it stays there.
      for (int i = 0; i < BATCHES; ++i) progress.add({3, 1, BYTES});
    });
  }
  go = true;
  ScanCounts last;
  int readings = 0;
  bool went_down = false;
  for (bool running = true; running;) {
    // The loop ends once all 24,000 files are seen, but a second snapshot is still taken and
    // compared after that, so the last step is checked too.
    running = progress.snapshot().files < std::uint64_t{3} * THREADS * BATCHES;
    const ScanCounts now = progress.snapshot();
    went_down = went_down || !no_lower(now, last);
    last = now;
    ++readings;
  }
  for (auto& t : adders) t.join();
  EXPECT_FALSE(went_down) << "after " << readings << " readings";
  EXPECT_EQ(progress.snapshot(), (ScanCounts{3u * THREADS * BATCHES, 1u * THREADS * BATCHES, MAX}));
}

// Shared with the job's threads, which may outlive a failing test.
struct Hold {
  int at = 0;  // which folder entered holds its walker
  std::atomic<int> entered{0};
  std::atomic<bool> holding{false};
  std::atomic<bool> released{false};
};

// A walk held part way shows partial figures that only grow, and ends at the
// result's own figures, with one walker and with several.
TEST(ScanProgress, FiguresGrowWhileAJobWalksAndEndAtTheResult) {
  TempDir t;
  const Path r = t.path();
  ScanCounts want;
  make_file(r / "top.bin", 7);
  want.files = 1;
  want.bytes = 7;
  // Each top folder adds 120 files, 3 folders and 1,950 bytes: sizes 0 to 59 sum to 1,770, and 60
  // files of 3 bytes give 180. With top.bin that makes 3,601 files, 90 folders and 58,507 bytes.
  for (int d = 0; d < 30; ++d) {
    const Path top = r / ("d" + std::to_string(d));
    for (int f = 0; f < 60; ++f) make_file(top / ("f" + std::to_string(f)), static_cast<std::uintmax_t>(f));
    for (int s = 0; s < 2; ++s) {
      for (int f = 0; f < 30; ++f) make_file(top / ("s" + std::to_string(s)) / ("f" + std::to_string(f)), 3);
    }
    want.files += 60 + 2 * 30;
    want.dirs += 3;
    want.bytes += 60 * 59 / 2 + 2 * 30 * 3;
  }

  for (std::size_t threads : {1u, 4u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    auto hold = std::make_shared<Hold>();
    hold->at = 40;  // 39 folders of at least 30 files each are listed before it
    ScanOptions options;
    options.threads = threads;
    options.on_enter = [hold](NativeStringView) {
      // The atomic increment gives each entry its own number, so exactly one walker sees 40 and is
      // held while the others go on. The deadline frees it even if the test has already failed and
      // left.
      if (++hold->entered != hold->at) return;
      hold->holding = true;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!hold->released && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    ScanReceiver rx = spawn_scan(r, options);

    ScanCounts last;
    bool went_down = false;
    // Every reading goes through here and is compared with the one before it, so the polling loops
    // below are part of the check that figures never fall.
    auto read = [&] {
      const ScanCounts now = rx.progress();
      went_down = went_down || !no_lower(now, last);
      last = now;
      return now;
    };

    // Held: the others finish and wait, so their counts show too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(hold->holding && read().dirs > 0) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(hold->holding) << "the walk never reached the held folder";
    const ScanCounts partial = read();
    EXPECT_GT(partial.files, 0u);
    EXPECT_GT(partial.bytes, 0u);
    EXPECT_LT(partial.files, want.files) << "the held folder's files are not listed yet";
    EXPECT_LE(partial.dirs, want.dirs);
    EXPECT_LT(partial.bytes, want.bytes);
    hold->released = true;

    Received<ScanResult> got;
    do {
      // Reading before each receive samples the figures up to the moment the result arrives.
      read();
      got = rx.try_recv();
    } while (got.status == RecvStatus::Empty && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(60));
    ASSERT_EQ(got.status, RecvStatus::Message);
    const ScanResult& res = *got.message;
    EXPECT_EQ((ScanCounts{res.files, res.dirs, res.total_size}), want);
    EXPECT_EQ(read(), want) << "the last figures are the result's";
    EXPECT_FALSE(went_down) << "a reading was below an earlier one";
    // A job sends one result; after it the queue must report that it is closed.
    EXPECT_EQ(test::wait_for(rx).status, RecvStatus::Closed);
  }
}

// The window shows the walk's share of the volume's used space from the start,
// without asking the volume itself.
TEST(ScanProgress, TheJobPublishesTheVolumesUsedSpaceBeforeItWalks) {
  TempDir t;
  make_file(t.path() / "a" / "f", 1);
  using Figures = std::optional<platform::VolumeFigures>;
  // Used space is the total less the second figure: 1000 - 400 = 600. For 1200 out of 1000 the
  // answer is 0, where a plain unsigned subtraction would wrap to a huge number.
  const struct {
    Figures volume;
    std::uint64_t used;
  } cases[] = {
      {platform::VolumeFigures{1000, 400}, 600},
      {platform::VolumeFigures{1000, 1000}, 0},
      {platform::VolumeFigures{1000, 1200}, 0},  // a volume that answers nonsense
      {std::nullopt, 0},
  };
  for (const auto& c : cases) {
    auto progress = std::make_shared<ScanProgress>();
    std::optional<std::uint64_t> used_at_walk;
    ScanOptions options;
    options.threads = 1;
    options.progress = progress;
    options.query_volume = [&c](const Path&) { return c.volume; };
    options.on_enter = [&](NativeStringView) {
      // Keeps only the first entry's reading, so a figure published late cannot pass. The optional
      // also tells a walk that entered nothing from one that read 0.
      if (!used_at_walk) used_at_walk = progress->volume_used();
    };
    auto [tx, rx] = make_channel<ScanResult>();
    run_scan(t.path(), std::move(tx), options);
    EXPECT_EQ(used_at_walk, std::optional<std::uint64_t>(c.used)) << "when the walk began, for " << c.used;
    EXPECT_EQ(progress->volume_used(), c.used);
    const Received<ScanResult> got = rx.try_recv();
    ASSERT_EQ(got.status, RecvStatus::Message);
    EXPECT_EQ(got.message->disk_total, c.volume ? c.volume->total : 0);
  }
}

// A walk after a file table given up half way counts from zero again.
TEST(ScanProgress, CountingAgainHoldsWhatWasShownAndEndsAtTheTotals) {
  ScanProgress progress;
  progress.add({50, 5, 1000});
  // What was shown becomes a floor for each figure on its own, while counting starts from zero.
  // After {20, 8, 400} the files and bytes stay at 50 and 1000, but the folders already show 8.
  progress.restart();
  EXPECT_EQ(progress.snapshot(), (ScanCounts{50, 5, 1000}));
  progress.add({20, 8, 400});
  EXPECT_EQ(progress.snapshot(), (ScanCounts{50, 8, 1000}));
  // The new count is now 20 + 40 = 60 files and 400 + 700 = 1100 bytes, above the floor, so the
  // real count shows again.
  progress.add({40, 0, 700});
  EXPECT_EQ(progress.snapshot(), (ScanCounts{60, 8, 1100}));
  progress.finish({60, 8, 1100});
  EXPECT_EQ(progress.snapshot(), (ScanCounts{60, 8, 1100}));
  progress.restart();
  progress.finish({3, 1, 10});
  EXPECT_EQ(progress.snapshot(), (ScanCounts{3, 1, 10})) << "the totals are exact, whatever was shown";
}

// The space on disk is no part of the result: the totals leave it where it was.
TEST(ScanProgress, SpaceOnDiskHoldsThroughACountAgainAndTheTotals) {
  ScanProgress progress;
  progress.add_allocated(4096);
  progress.restart();
  progress.add_allocated(1024);
  EXPECT_EQ(progress.allocated(), 4096u) << "held at what was shown";
  progress.add_allocated(8192);
  // 1024 + 8192 counted since the restart, which has now passed the 4096 held.
  EXPECT_EQ(progress.allocated(), 9216u);
  progress.restart();
  progress.finish({1, 0, 10});
  EXPECT_EQ(progress.allocated(), 9216u);
  progress.add_allocated(MAX);
  EXPECT_EQ(progress.allocated(), MAX);
}

TEST(ScanProgress, QueueWithoutAJobReadsZeros) {
  auto [tx, rx] = make_channel<ScanResult>();
  // A receiver made from a bare channel was given no progress by a job, and must read as zeros.
  ScanReceiver scan_rx = std::move(rx);
  EXPECT_EQ(scan_rx.progress(), ScanCounts{});
  EXPECT_EQ(scan_rx.allocated(), 0u);
}

}  // namespace
}  // namespace bc
