/*
 * Checks that a byte range of any position and length can be read through a device that takes only
 * whole aligned blocks. The fake device computes each byte from its offset, so results are
 * verified without stored contents, and it remembers whether it was ever asked for a misaligned
 * block. One test runs ranges inside, across and past the end of it; the other swaps in callbacks
 * that fail or fill at once, to reach the argument checks.
 */
#include "platform/aligned_read.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace bc {
namespace {

// A device of size bytes (byte i holds i % 251) that takes only aligned whole blocks.
struct SectorDevice {
  std::size_t size;
  std::size_t alignment;
  bool misaligned = false;

  // A block that runs past the end comes back short, not as an error: with 10000 bytes, the
  // 512-byte block at 9728 yields 272.
  std::optional<std::size_t> operator()(std::uint64_t offset, std::span<std::byte> block) {
    if (offset % alignment != 0 || block.size() % alignment != 0) {
      misaligned = true;
      return std::nullopt;
    }
    std::size_t got = 0;
    for (; got < block.size() && offset + got < size; ++got) block[got] = std::byte((offset + got) % 251);
    return got;
  }
};

TEST(AlignedRead, AnyRangeThroughWholeBlocks) {
  struct Case {
    std::uint64_t offset;
    std::size_t length;
    bool ok;
  };
  // A 10000-byte device, 512-byte sectors, a bounce buffer of four sectors.
  const Case cases[] = {
      {0, 512, true},
      {0, 1, true},
      {511, 2, true},
      {700, 3000, true},
      {1, 9999, true},
      {9999, 1, true},
      {0, 10000, true},
      {9999, 2, false},
      {10000, 1, false},
      {20000, 4, false},
      {std::numeric_limits<std::uint64_t>::max() - 1, 4, false},
  };
  for (const Case& c : cases) {
    SectorDevice device{10000, 512};
    std::vector<std::byte> bounce(4 * 512);
    std::vector<std::byte> out(c.length, std::byte{0xEE});
    // std::ref lets the callback set misaligned on this device; a copy would keep the flag to
    // itself and the check below would prove nothing.
    const bool ok = platform::read_aligned(c.offset, out, 512, bounce, std::ref(device));
    EXPECT_EQ(ok, c.ok) << c.offset << "+" << c.length;
    EXPECT_FALSE(device.misaligned) << c.offset << "+" << c.length;
    if (!ok || !c.ok) continue;
    for (std::size_t i = 0; i < c.length; ++i) {
      ASSERT_EQ(out[i], std::byte((c.offset + i) % 251)) << c.offset << "+" << c.length << " at " << i;
    }
  }
}

TEST(AlignedRead, ErrorsAndUnusableBuffersFail) {
  std::vector<std::byte> out(10);
  std::vector<std::byte> bounce(1024);
  const platform::AlignedRead broken = [](std::uint64_t, std::span<std::byte>) { return std::nullopt; };
  EXPECT_FALSE(platform::read_aligned(0, out, 512, bounce, broken));
  const platform::AlignedRead fine = [](std::uint64_t, std::span<std::byte> block) { return block.size(); };
  EXPECT_TRUE(platform::read_aligned(0, out, 512, bounce, fine));
  // This callback has just succeeded, so the failures from here on come from the arguments: a zero
  // alignment, a buffer of 700 bytes that is no whole number of sectors, and one of 1024 bytes
  // that cannot hold a single 4096-byte block.
  EXPECT_FALSE(platform::read_aligned(0, out, 0, bounce, fine));
  EXPECT_FALSE(platform::read_aligned(0, out, 512, std::span(bounce).first(700), fine));
  EXPECT_FALSE(platform::read_aligned(0, out, 4096, bounce, fine));
}

}  // namespace
}  // namespace bc
