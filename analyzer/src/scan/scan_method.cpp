/*
 * Chooses between the file table and a walk, and opens the volume when the table is chosen.
 * choose_scan_method holds the whole rule, and open_file_table_volume asks it both before and
 * after opening.
 */
#include "scan/scan_method.hpp"

#include <algorithm>
#include <string>

#include "platform/volume.hpp"

namespace bc {
namespace {

bool is_ntfs(std::string_view file_system) {
  constexpr std::string_view NTFS = "NTFS";
  // Given both ends, equal compares the lengths too: "ntfs" matches, "NTFS2" does not. Only
  // file_system is folded to upper case.
  return std::equal(file_system.begin(), file_system.end(), NTFS.begin(), NTFS.end(),
                    [](char a, char b) { return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b; });
}

}  // namespace

ScanMethod choose_scan_method(bool whole_drive_root, std::string_view file_system, bool volume_opened) {
  return whole_drive_root && is_ntfs(file_system) && volume_opened ? ScanMethod::FileTable : ScanMethod::Walk;
}

bool is_whole_drive_root(const Path& root) { return !root.empty() && !final_component(root); }

std::unique_ptr<platform::ByteSource> open_file_table_volume(const Path& root) {
  const bool whole = is_whole_drive_root(root);
  const std::string file_system = platform::volume_file_system(root).value_or("");
  // Opening is tried only where an opened volume would be used.
  if (choose_scan_method(whole, file_system, true) != ScanMethod::FileTable) return nullptr;
  const auto device = platform::volume_device_path(root);
  std::unique_ptr<platform::ByteSource> volume = device ? platform::open_byte_source(*device) : nullptr;
  // A missing device path or a failed open leaves volume null, which turns the choice to Walk.
  if (choose_scan_method(whole, file_system, volume != nullptr) != ScanMethod::FileTable) return nullptr;
  return volume;
}

}  // namespace bc
