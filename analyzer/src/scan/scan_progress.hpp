#pragma once
// Running figures of one scan job, for the window to read every frame while the
// job walks. Walkers add what they counted in batches, so a reading lags the walk
// by at most a few hundred entries per walker; every figure only grows, and the
// job stores its exact totals before it sends its result.
#include <atomic>
#include <cstdint>

#include "scan/size_sum.hpp"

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

  // The job's totals once every walker has stopped adding. They are never below
  // what was added, so no reading goes down.
  void finish(const ScanCounts& totals) noexcept {
    files_.store(totals.files, std::memory_order_relaxed);
    dirs_.store(totals.dirs, std::memory_order_relaxed);
    bytes_.store(totals.bytes, std::memory_order_relaxed);
  }

  // The three figures are read one by one: together they may mix two batches.
  ScanCounts snapshot() const noexcept {
    return {files_.load(std::memory_order_relaxed), dirs_.load(std::memory_order_relaxed),
            bytes_.load(std::memory_order_relaxed)};
  }

 private:
  std::atomic<std::uint64_t> files_{0};
  std::atomic<std::uint64_t> dirs_{0};
  std::atomic<std::uint64_t> bytes_{0};
};

}  // namespace bc
