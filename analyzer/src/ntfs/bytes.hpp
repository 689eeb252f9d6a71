#pragma once
// Little-endian fields of on-disk NTFS structures, read with bounds checks.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace bc::ntfs {

using Bytes = std::span<const std::byte>;

// Something on the volume does not add up; the reader turns it into a refusal.
struct Inconsistent : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline std::uint64_t read_le(Bytes bytes, std::size_t at, std::size_t width) {
  if (at > bytes.size() || width > bytes.size() - at) throw Inconsistent("a field runs past its structure");
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

inline std::uint8_t le8(Bytes b, std::size_t at) { return static_cast<std::uint8_t>(read_le(b, at, 1)); }
inline std::uint16_t le16(Bytes b, std::size_t at) { return static_cast<std::uint16_t>(read_le(b, at, 2)); }
inline std::uint32_t le32(Bytes b, std::size_t at) { return static_cast<std::uint32_t>(read_le(b, at, 4)); }
inline std::uint64_t le64(Bytes b, std::size_t at) { return read_le(b, at, 8); }

// The bytes [at, at + length) of b; throws when they are not all inside.
inline Bytes slice(Bytes b, std::size_t at, std::size_t length) {
  if (at > b.size() || length > b.size() - at) throw Inconsistent("a field runs past its structure");
  return b.subspan(at, length);
}

// A file reference: 48 bits of record number, 16 bits of sequence number.
inline std::uint64_t record_of(std::uint64_t ref) { return ref & 0xFFFF'FFFF'FFFFull; }
inline std::uint16_t sequence_of(std::uint64_t ref) { return static_cast<std::uint16_t>(ref >> 48); }

}  // namespace bc::ntfs
