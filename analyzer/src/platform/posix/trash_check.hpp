#pragma once
// What both ways of removing check first: the entry is still what the user
// chose, and lies on the drive's own mount with no other mount below it.
#include <cstdint>
#include <optional>

#include "platform/trash.hpp"

namespace bc::platform {

struct EntryCheck {
  std::optional<RemovalReport> refusal;  // set when the entry must not be touched
  std::uint64_t dev = 0;                 // otherwise the entry as found
  std::uint64_t ino = 0;
};

EntryCheck check_entry(const RemovalTarget& target);

// A failed call's errno as the user is told it.
RemovalReport report_errno(int error);

}  // namespace bc::platform
