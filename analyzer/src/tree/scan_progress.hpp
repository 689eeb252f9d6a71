#pragma once
// Running figures of one scan job, for the window to read every frame while the
// job walks. Walkers add what they counted in batches, so a reading lags the walk
// by at most a few hundred entries per walker; every figure only grows, and the
// job stores its exact totals before it sends its result. Beside them, what the
// counted entries take on disk, for a progress bar against the volume's used
// space: lengths would overshoot it by every sparse file's holes.
#include <atomic>
#include <cstdint>

#include "tree/size_sum.hpp"

namespace bc {

// A plain reading of the figures.
struct ScanCounts {
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  std::uint64_t bytes = 0;
  friend bool operator==(const ScanCounts&, const ScanCounts&) = default;
};

class ScanProgress {
 public:
  // Relaxed: the figures are read for display only and order nothing else.
  void add(const ScanCounts& more) noexcept {
    if (more.files) files_.fetch_add(more.files, std::memory_order_relaxed);
    if (more.dirs) dirs_.fetch_add(more.dirs, std::memory_order_relaxed);
    saturating_add_to(bytes_, more.bytes);
  }
  void add_allocated(std::uint64_t more) noexcept {
    if (more) saturating_add_to(allocated_, more);
  }

  // The job's totals once every walker has stopped adding. They are never below
  // what was added, so no reading goes down. The space on disk is no part of the
  // result: it stays at the highest reading.
  void finish(const ScanCounts& totals) noexcept {
    files_.store(totals.files, std::memory_order_relaxed);
    dirs_.store(totals.dirs, std::memory_order_relaxed);
    bytes_.store(totals.bytes, std::memory_order_relaxed);
    allocated_.store(allocated(), std::memory_order_relaxed);
    shown_files_.store(0, std::memory_order_relaxed);
    shown_dirs_.store(0, std::memory_order_relaxed);
    shown_bytes_.store(0, std::memory_order_relaxed);
    shown_allocated_.store(0, std::memory_order_relaxed);
  }

  // The same entries are counted again from zero (a walk after the file table was
  // given up half way), while nothing adds: readings hold at what was shown until
  // the new count passes it. Release: a reading that sees a zero sees its floor.
  void restart() noexcept {
    const ScanCounts shown = snapshot();
    shown_files_.store(shown.files, std::memory_order_relaxed);
    shown_dirs_.store(shown.dirs, std::memory_order_relaxed);
    shown_bytes_.store(shown.bytes, std::memory_order_relaxed);
    shown_allocated_.store(allocated(), std::memory_order_relaxed);
    files_.store(0, std::memory_order_release);
    dirs_.store(0, std::memory_order_release);
    bytes_.store(0, std::memory_order_release);
    allocated_.store(0, std::memory_order_release);
  }

  // The used bytes of the volume being scanned, for the share the walk has
  // reached. The job asks the volume itself: that can take long (a network drive
  // that does not answer), and the window must not wait for it.
  void set_volume_used(std::uint64_t bytes) noexcept { volume_used_.store(bytes, std::memory_order_relaxed); }
  // 0 until the volume has answered, and when it cannot tell.
  std::uint64_t volume_used() const noexcept { return volume_used_.load(std::memory_order_relaxed); }

  // The three figures are read one by one: together they may mix two batches.
  ScanCounts snapshot() const noexcept {
    return {read(files_, shown_files_), read(dirs_, shown_dirs_), read(bytes_, shown_bytes_)};
  }
  std::uint64_t allocated() const noexcept { return read(allocated_, shown_allocated_); }

 private:
  static std::uint64_t read(const std::atomic<std::uint64_t>& counted, const std::atomic<std::uint64_t>& shown) {
    const std::uint64_t now = counted.load(std::memory_order_acquire);
    const std::uint64_t floor = shown.load(std::memory_order_relaxed);
    return now > floor ? now : floor;
  }

  std::atomic<std::uint64_t> files_{0};
  std::atomic<std::uint64_t> dirs_{0};
  std::atomic<std::uint64_t> bytes_{0};
  std::atomic<std::uint64_t> allocated_{0};
  std::atomic<std::uint64_t> volume_used_{0};
  // What was shown before a restart.
  std::atomic<std::uint64_t> shown_files_{0};
  std::atomic<std::uint64_t> shown_dirs_{0};
  std::atomic<std::uint64_t> shown_bytes_{0};
  std::atomic<std::uint64_t> shown_allocated_{0};
};

}  // namespace bc
