#include <windows.h>
#include <winioctl.h>

#include <mutex>

#include "platform/aligned_read.hpp"
#include "platform/byte_source.hpp"
#include "platform/win32/long_path.hpp"

namespace bc::platform {
namespace {

constexpr std::size_t DEFAULT_SECTOR = 4096;
constexpr std::size_t BOUNCE_BYTES = 1 << 20;

bool usable_sector(std::size_t bytes) { return bytes >= 512 && bytes <= 65536 && (bytes & (bytes - 1)) == 0; }

// A volume handle takes only whole sectors at sector offsets; an image file takes
// anything, so the default costs it nothing but a few bytes more per read.
std::size_t sector_size(HANDLE handle) {
  DWORD bytes = 0;
  NTFS_VOLUME_DATA_BUFFER ntfs{};
  if (DeviceIoControl(handle, FSCTL_GET_NTFS_VOLUME_DATA, nullptr, 0, &ntfs, sizeof ntfs, &bytes, nullptr) &&
      usable_sector(ntfs.BytesPerSector)) {
    return ntfs.BytesPerSector;
  }
  DISK_GEOMETRY geometry{};
  if (DeviceIoControl(handle, IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0, &geometry, sizeof geometry, &bytes, nullptr) &&
      usable_sector(geometry.BytesPerSector)) {
    return geometry.BytesPerSector;
  }
  return DEFAULT_SECTOR;
}

class HandleByteSource final : public ByteSource {
 public:
  // VirtualAlloc's memory is page aligned, as unbuffered reads want their buffer.
  HandleByteSource(HANDLE handle, std::size_t sector, std::byte* bounce)
      : handle_(handle), sector_(sector), bounce_(bounce) {}
  ~HandleByteSource() override {
    VirtualFree(bounce_, 0, MEM_RELEASE);
    CloseHandle(handle_);
  }

  bool read_at(std::uint64_t offset, std::span<std::byte> out) override {
    // One bounce buffer: readers on several threads take turns.
    const std::lock_guard lock(mutex_);
    return read_aligned(offset, out, sector_, std::span(bounce_, BOUNCE_BYTES),
                        [this](std::uint64_t at, std::span<std::byte> block) -> std::optional<std::size_t> {
                          OVERLAPPED where{};
                          where.Offset = static_cast<DWORD>(at);
                          where.OffsetHigh = static_cast<DWORD>(at >> 32);
                          DWORD got = 0;
                          if (ReadFile(handle_, block.data(), static_cast<DWORD>(block.size()), &got, &where)) {
                            return got;
                          }
                          if (GetLastError() == ERROR_HANDLE_EOF) return 0;
                          return std::nullopt;
                        });
  }

 private:
  HANDLE handle_;
  std::size_t sector_;
  std::byte* bounce_;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<ByteSource> open_byte_source(const Path& path) {
  // Others keep writing to a live volume; reading it must not stand in their way.
  const HANDLE handle =
      CreateFileW(long_form(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  auto* bounce = static_cast<std::byte*>(VirtualAlloc(nullptr, BOUNCE_BYTES, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!bounce) {
    CloseHandle(handle);
    return nullptr;
  }
  return std::make_unique<HandleByteSource>(handle, sector_size(handle), bounce);
}

}  // namespace bc::platform
