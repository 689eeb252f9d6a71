#pragma once
// The form in which the Win32 layer hands paths to the system.
#include "platform/paths.hpp"

namespace bc::platform {

// "\\?\C:\a\b" or "\\?\UNC\server\share\a", so MAX_PATH never stops a walk.
// Relative paths are taken from the current folder and "." and ".." resolved by
// name, but every name stays exactly as given: names here come from folder
// listings, and the system's own normalisation would strip a trailing dot or
// blank and so name another folder. Paths already in the \\?\ or \\.\ form are
// left alone; an empty path stays empty.
NativeString long_form(const Path& path);

}  // namespace bc::platform
