#pragma once
// The check both removals make before touching anything: the entry must still
// be what the user saw when choosing it.
#include <optional>

#include "platform/trash.hpp"

namespace bc::platform {

// Why the removal must not go ahead, as its report; none when it may.
std::optional<RemovalReport> check_before_removal(const RemovalTarget& target);

// Whether anything is at path, as the user's walk saw the disk.
bool entry_exists(const Path& path);

// The report of a Win32 error code from a removal.
RemovalReport report_of_error(unsigned long code);

}  // namespace bc::platform
