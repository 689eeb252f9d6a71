#pragma once
// The drive's largest files: those inside the current folder, or those of one type.
// Draws into the current window from the cursor on, over all the space left, and
// puts what a click on a file asked for into command.
#include <cstddef>
#include <optional>
#include <span>

#include "app/command.hpp"
#include "platform/paths.hpp"
#include "tree/drive_lists.hpp"

namespace bc {

// A header line counting the files inside folder, then their rows.
void draw_files_view(const DriveLists& lists, const Path& drive, const Path& folder, std::optional<Command>& command);

// Rows of the files at places (0 is the largest) of largest, ranked by their place.
void draw_file_rows(std::span<const LargeFile> largest, std::span<const std::size_t> places, const Path& drive,
                    std::optional<Command>& command);

}  // namespace bc
