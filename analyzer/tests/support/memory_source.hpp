#pragma once
// Bytes in memory read as a file or a volume, counting the reads.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "platform/byte_source.hpp"

namespace bc::test {

class MemorySource : public platform::ByteSource {
 public:
  explicit MemorySource(std::vector<std::byte> bytes) : bytes_(std::move(bytes)) {}
  bool read_at(std::uint64_t offset, std::span<std::byte> out) override {
    ++reads_;
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
    std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
  }
  std::vector<std::byte>& bytes() { return bytes_; }
  std::size_t reads() const { return reads_; }

 private:
  std::vector<std::byte> bytes_;
  std::size_t reads_ = 0;
};

}  // namespace bc::test
