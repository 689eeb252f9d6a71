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

// The user's own cache folder: POSIX $XDG_CACHE_HOME, else $HOME/.cache (each only
// when set to an absolute path); none on Windows, where ProgramData serves.
std::optional<Path> user_cache_dir();

// The part of a path that names its drive, as written: the first component on
// Windows ("C:" for C:\x); on POSIX a drive is a mount point, so the whole path
// ("/", "/home"). None for an empty path.
std::optional<NativeString> drive_component(const Path& path);

// Shows the entry in the system file manager, selected. Not waited for; any
// failure is dropped.
void open_in_explorer(const Path& path);

}  // namespace bc::platform
