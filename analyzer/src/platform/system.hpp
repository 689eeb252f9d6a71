#pragma once
// What start-up and navigation need from the machine.
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.hpp"

namespace bc::platform {

// The folder holding the running executable, or "." when it cannot be had.
Path exe_dir();

// Drive roots in the system's order (Win32: "C:\", "D:\"...; POSIX: mount points
// of real local file systems, "/" first). Never empty: "C:\" (Win32) or "/" (POSIX).
std::vector<std::string> list_drives();

// The ProgramData environment variable, when present and valid Unicode text.
std::optional<Path> program_data_dir();

// Shows the entry in the system file manager, selected. Not waited for; any
// failure is dropped.
void open_in_explorer(const Path& path);

}  // namespace bc::platform
