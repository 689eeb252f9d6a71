#include <windows.h>

#include <algorithm>

#include "platform/read_file.hpp"

namespace bc::platform {
namespace {

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

std::optional<std::string> read_regular_file(const Path& path, std::size_t max_bytes) {
  // Folders fail to open without FILE_FLAG_BACKUP_SEMANTICS; pipes, consoles and
  // devices open but are no disk file, which GetFileType tells on the handle itself.
  const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  if (size > max_bytes) return std::nullopt;

  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  char buffer[16384];
  // One byte past the limit tells a file that grew since the size was taken from one that fits.
  while (text.size() <= max_bytes) {
    const auto want = static_cast<DWORD>(std::min(sizeof buffer, max_bytes + 1 - text.size()));
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, want, &got, nullptr)) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, got);
  }
  return std::nullopt;
}

}  // namespace bc::platform
