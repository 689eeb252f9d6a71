#include <windows.h>

#include "platform/volume.hpp"

namespace bc::platform {

std::optional<VolumeFigures> query_volume(const Path& root) {
  // The drive prefix of the root ("C:" for C:\Data), with a backslash.
  std::wstring text = L"C:\\";
  if (auto first = first_component(root)) {
    text = path_from_utf8(display_text(NativeStringView(*first))).native();
    if (text.empty() || text.back() != L'\\') text += L'\\';
  }
  ULARGE_INTEGER available, total, free;
  if (!GetDiskFreeSpaceExW(text.c_str(), &available, &total, &free)) return std::nullopt;
  return VolumeFigures{total.QuadPart, free.QuadPart};
}

}  // namespace bc::platform
