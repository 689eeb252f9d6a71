/*
 * Serves an arbitrary byte range by reading whole blocks into the bounce buffer and copying out
 * the wanted part, one bufferful per round.
 */
#include "platform/aligned_read.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace bc::platform {

bool read_aligned(std::uint64_t offset, std::span<std::byte> out, std::size_t alignment, std::span<std::byte> bounce,
                  const AlignedRead& read) {
  if (alignment == 0 || bounce.size() < alignment || bounce.size() % alignment != 0) return false;
  if (out.size() > std::numeric_limits<std::uint64_t>::max() - offset) return false;
  std::size_t done = 0;
  while (done < out.size()) {
    const std::uint64_t at = offset + done;
    // With alignment 512, offset 700 and 100 bytes wanted, start is 512, skip 188 and whole 512.
    const std::uint64_t start = at - at % alignment;
    const auto skip = static_cast<std::size_t>(at - start);
    const std::size_t left = out.size() - done;
    // The wanted bytes rounded out to whole blocks, as much as the bounce buffer holds.
    const std::size_t whole =
        left > bounce.size() - skip ? bounce.size() : (skip + left + alignment - 1) / alignment * alignment;
    const std::optional<std::size_t> got = read(start, bounce.first(whole));
    // Refusing a count of skip or less keeps the subtraction below from wrapping and makes every
    // round advance.
    if (!got || *got > whole || *got <= skip) return false;
    const std::size_t take = std::min(*got - skip, left);
    std::memcpy(out.data() + done, bounce.data() + skip, take);
    done += take;
    // A short read is fine once out is full.
    if (*got < whole && done < out.size()) return false;
  }
  return true;
}

}  // namespace bc::platform
