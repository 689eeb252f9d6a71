#pragma once
// Any byte range from a device that reads only whole, aligned sectors (a raw
// Windows volume), through a bounce buffer. Pure, so it is tested everywhere.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace bc::platform {

// Fills block, whose offset and length are multiples of the alignment, and
// gives how many bytes it got (fewer only where the data ends), or none on an error.
using AlignedRead = std::function<std::optional<std::size_t>(std::uint64_t offset, std::span<std::byte> block)>;

// Fills out with the bytes at offset, calling read only with aligned offsets
// and lengths, each at most bounce's size. bounce must be a non-empty multiple
// of alignment long. False when a read fails or the data ends too soon.
bool read_aligned(std::uint64_t offset, std::span<std::byte> out, std::size_t alignment, std::span<std::byte> bounce,
                  const AlignedRead& read);

}  // namespace bc::platform
