#pragma once
#include <cstdint>
#include <optional>

#include "platform/paths.hpp"

namespace bc::platform {

struct VolumeFigures {
  std::uint64_t total = 0;
  std::uint64_t free = 0;  // all free bytes, not only those available to the caller
};

// Capacity and free space of the volume holding root (Win32: the root's drive
// prefix; POSIX: the root itself). None when the query fails.
std::optional<VolumeFigures> query_volume(const Path& root);

}  // namespace bc::platform
