#pragma once
// Random access to the bytes of a volume: an image file, a raw device, or memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/paths.hpp"

namespace bc::platform {

class ByteSource {
 public:
  ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;
  virtual ~ByteSource() = default;

  // Fills out with the bytes at offset. False when they cannot all be read
  // (past the end, an I/O error); out's content is then unspecified.
  virtual bool read_at(std::uint64_t offset, std::span<std::byte> out) = 0;
};

// The file or device at path, opened for reading only (a volume such as \\.\C:
// on Windows). None when it cannot be opened.
std::unique_ptr<ByteSource> open_byte_source(const Path& path);

}  // namespace bc::platform
