#pragma once
// How the Win32 layer asks Explorer to show an entry.
#include <string>

#include "platform/paths.hpp"

namespace bc::platform {

// The command line that starts Explorer with path selected: "explorer" and one
// argument, "/select," followed by the path's own UTF-16 units. The shown name
// is no path: a control character there is its picture, which names nothing.
std::wstring explorer_command_line(const Path& path);

}  // namespace bc::platform
