/*
 * Decides before a removal whether the bin would take an entry. The checks run from cheap to
 * specific and the first refusal wins: the path's form, the drive's type, the shell's answer for
 * the volume, then the current user's bin settings for it. Settings that cannot be found do not
 * count as a refusal.
 */
#include <windows.h>
// The shell's headers after windows.h.
#include <shellapi.h>

#include <array>

#include "platform/bin_limits.hpp"
#include "platform/win32/removal_check.hpp"

namespace bc::platform {
namespace {

bool is_network_form(const NativeString& path) {
  const bool unc = path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/');
  const bool long_unc = path.rfind(L"\\\\?\\UNC\\", 0) == 0;
  const bool device = path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0;
  return long_unc || (unc && !device);
}

// None when the value is absent or is not a DWORD, so a missing setting stays distinct from zero.
std::optional<std::uint32_t> read_number(HKEY key, const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

// Where Explorer keeps the bin's settings of each volume (its Properties page).
BinSettings read_bin_settings(const NativeString& volume_guid) {
  const std::wstring key_name =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\BitBucket\\Volume\\" + volume_guid;
  HKEY key = nullptr;
  // Without the key both settings stay at their defaults.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key_name.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  BinSettings settings{read_number(key, L"NukeOnDelete"), read_number(key, L"MaxCapacity")};
  RegCloseKey(key);
  return settings;
}

}  // namespace

BinRefusal bin_refusal_of(const Path& path, std::uint64_t size) {
  if (is_network_form(path.native())) return BinRefusal::NetworkPath;
  // The volume may be mounted in a folder, so its root is asked for rather than cut from the path.
  std::array<wchar_t, MAX_PATH + 1> root{};
  if (!GetVolumePathNameW(path.c_str(), root.data(), static_cast<DWORD>(root.size()))) return BinRefusal::NoBin;
  switch (GetDriveTypeW(root.data())) {
    case DRIVE_REMOTE:
      return BinRefusal::NetworkPath;
    case DRIVE_FIXED:
      break;
    default:  // removable, optical, RAM disks, and whatever the system cannot tell
      return BinRefusal::NoBin;
  }
  SHQUERYRBINFO bin{};
  // The shell reads the structure's version from its size, so this is set before the call.
  bin.cbSize = sizeof bin;
  if (FAILED(SHQueryRecycleBinW(root.data(), &bin))) return BinRefusal::NoBin;

  std::array<wchar_t, 64> volume{};
  if (!GetVolumeNameForVolumeMountPointW(root.data(), volume.data(), static_cast<DWORD>(volume.size()))) {
    return BinRefusal::None;
  }
  const std::optional<NativeString> guid = volume_guid(volume.data());
  if (!guid) return BinRefusal::None;
  return refusal_from_settings(read_bin_settings(*guid), size);
}

}  // namespace bc::platform
