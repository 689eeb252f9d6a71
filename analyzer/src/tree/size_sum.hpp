#pragma once
// The one way sizes are added up: a sum past 2^64 stays at the largest u64
// instead of wrapping to a small size.
#include <atomic>
#include <cstdint>
#include <limits>

namespace bc {

constexpr std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) noexcept {
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  return b > max - a ? max : a + b;
}

// The same for a sum several threads add to: the CAS keeps it saturating.
inline void saturating_add_to(std::atomic<std::uint64_t>& sum, std::uint64_t b) noexcept {
  if (b == 0) return;
  std::uint64_t old = sum.load(std::memory_order_relaxed);
  while (!sum.compare_exchange_weak(old, saturating_add(old, b), std::memory_order_relaxed)) {
  }
}

// Sum of the size fields of a range of records (ScanEntry, TreeNode, ...).
template <class Range>
constexpr std::uint64_t sum_sizes(const Range& items) noexcept {
  std::uint64_t sum = 0;
  for (const auto& item : items) sum = saturating_add(sum, item.size);
  return sum;
}

}  // namespace bc
