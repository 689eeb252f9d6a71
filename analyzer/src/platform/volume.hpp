#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/paths.hpp"

namespace bc::platform {

struct VolumeFigures {
  std::uint64_t total = 0;
  std::uint64_t free = 0;  // all free bytes, not only those available to the caller
};

// Capacity and free space of the volume holding root (Win32: the root's drive
// prefix; POSIX: the root itself). None when the query fails.
std::optional<VolumeFigures> query_volume(const Path& root);

// The name of the file system holding root ("NTFS", "FAT32"; POSIX: the mount's
// type, "ext4", "fuseblk"), for a disk of this machine only: none for network
// shares, optical and RAM drives, and when the query fails.
std::optional<std::string> volume_file_system(const Path& root);

// The device whose bytes are the volume holding root (Win32: \\.\C: for C:\x),
// when the system lets a program read a volume's bytes that way; none on POSIX.
std::optional<Path> volume_device_path(const Path& root);

}  // namespace bc::platform
