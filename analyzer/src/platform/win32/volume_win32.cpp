#include <windows.h>

#include "platform/volume.hpp"

namespace bc::platform {
namespace {

// The drive letter and colon that start root ("C:" of C:\x); none for a share or a
// path without a drive.
std::optional<std::wstring> drive_letter(const Path& root) {
  auto first = first_component(root);
  if (!first || first->size() != 2 || (*first)[1] != L':') return std::nullopt;
  const wchar_t letter = (*first)[0];
  if (!((letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z'))) return std::nullopt;
  return *first;
}

}  // namespace

std::optional<VolumeFigures> query_volume(const Path& root) {
  // The drive prefix of the root ("C:" for C:\Data), with a backslash.
  std::wstring text = first_component(root).value_or(L"C:");
  if (text.empty() || text.back() != L'\\') text += L'\\';
  ULARGE_INTEGER available, total, free;
  if (!GetDiskFreeSpaceExW(text.c_str(), &available, &total, &free)) return std::nullopt;
  return VolumeFigures{total.QuadPart, free.QuadPart};
}

std::optional<std::string> volume_file_system(const Path& root) {
  const auto letter = drive_letter(root);
  if (!letter) return std::nullopt;
  const std::wstring drive = *letter + L"\\";
  const UINT type = GetDriveTypeW(drive.c_str());
  if (type != DRIVE_FIXED && type != DRIVE_REMOVABLE) return std::nullopt;
  wchar_t name[MAX_PATH + 1] = {};
  if (!GetVolumeInformationW(drive.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name, MAX_PATH + 1)) {
    return std::nullopt;
  }
  return display_text(NativeStringView(name));
}

std::optional<Path> volume_device_path(const Path& root) {
  const auto letter = drive_letter(root);
  if (!letter) return std::nullopt;
  return Path(L"\\\\.\\" + *letter);
}

}  // namespace bc::platform
