#pragma once
// Where a path stands on its drive, for the labels and buttons of the panels.
#include <string>

#include "platform/paths.hpp"

namespace bc {

// The text of a path's drive component ("C:" for C:\); empty when there is none.
std::string drive_label(const Path& path);

// Up one level is offered when current is below drive.
bool can_go_up(const Path& current, const Path& drive);

}  // namespace bc
