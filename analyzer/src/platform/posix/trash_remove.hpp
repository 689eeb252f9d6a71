#pragma once
// Removing a folder's contents for good, depth first.
#include <cstdint>
#include <optional>

#include "platform/trash.hpp"

namespace bc::platform {

// Empties the folder open as dirfd, on device dev: links are removed as
// themselves, folders on another device or where another mount begins are
// left whole and never entered. The rest goes on past a failure; the first
// failure comes back.
std::optional<RemovalReport> empty_folder(int dirfd, std::uint64_t dev);

}  // namespace bc::platform
