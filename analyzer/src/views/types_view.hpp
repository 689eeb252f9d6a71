#pragma once
// The drive's file types by total size, or the largest files of one type.
// Draws into the current window from the cursor on, over all the space left.
#include <optional>
#include <string>

#include "app/command.hpp"
#include "tree/drive_lists.hpp"

namespace bc {

// A click on a type asks for its files; on a file, for the file manager; on the
// way back, for all types again.
std::optional<Command> draw_types_view(const DriveLists& lists, const Path& drive,
                                       const std::optional<std::string>& type_filter);

}  // namespace bc
