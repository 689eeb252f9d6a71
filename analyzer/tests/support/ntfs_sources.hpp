/*
 * Each read goes to the file with pread, then patched bytes are laid over the caller's buffer, so
 * the image file itself never changes. A patch holds for later reads until clear_patches, and the
 * last value given for an offset wins. The limit makes the volume look cut short at that byte.
 */
#pragma once
// Byte sources over an image file, with bytes patched in memory for damage tests.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "platform/byte_source.hpp"

namespace bc::test {

class ImageSource : public platform::ByteSource {
 public:
  explicit ImageSource(const Path& path, std::uint64_t limit = UINT64_MAX)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), limit_(limit) {}
  ImageSource(const ImageSource&) = delete;
  ImageSource& operator=(const ImageSource&) = delete;
  ~ImageSource() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool read_at(std::uint64_t offset, std::span<std::byte> out) override {
    // Subtracting rather than adding keeps a huge offset from wrapping round and passing the
    // check.
    if (offset > limit_ || out.size() > limit_ - offset) return false;
    std::size_t done = 0;
    // pread may return fewer bytes than asked.
    while (done < out.size()) {
      const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    for (const auto& [at, value] : patches_)
      if (at >= offset && at - offset < out.size()) out[static_cast<std::size_t>(at - offset)] = value;
    return true;
  }

  void patch(std::uint64_t at, std::byte value) { patches_[at] = value; }
  void patch(std::uint64_t at, const void* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) patch(at + i, static_cast<const std::byte*>(bytes)[i]);
  }
  void clear_patches() { patches_.clear(); }

 private:
  int fd_;
  std::uint64_t limit_;
  std::map<std::uint64_t, std::byte> patches_;
};

}  // namespace bc::test
