#pragma once
// Reading a small file whose path anyone may have planted something else at.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/paths.hpp"

namespace bc::platform {

// The whole content of the regular file at path (links followed), if it holds at
// most max_bytes. None for anything else: missing, a folder, a FIFO, a device,
// longer, or unreadable. Never waits for a writer and never reads past max_bytes + 1.
std::optional<std::string> read_regular_file(const Path& path, std::size_t max_bytes);

}  // namespace bc::platform
