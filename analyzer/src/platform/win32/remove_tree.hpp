#pragma once
// Removing an entry for good without the shell and by handle only: each entry is
// opened as itself relative to its folder's handle, a link, junction or mount
// point goes as itself and is never entered, and a real folder is listed through
// its own handle and goes with everything below it.
#include <windows.h>

#include "platform/win32/removal_check.hpp"

namespace bc::platform {

// What an entry is opened with to be removed; a real folder also needs
// FILE_LIST_DIRECTORY. Without FILE_SHARE_DELETE nobody renames it meanwhile.
inline constexpr ACCESS_MASK REMOVAL_ACCESS = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES;
inline constexpr ULONG REMOVAL_SHARE = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Removes the entry open as entry, as facts describe it, shown as path. Stops
// at the first entry that will not go, named in the detail unless it is the
// entry itself. Runs under the caller's NativeFilesScope.
Verdict remove_tree(OwnedHandle entry, const EntryFacts& facts, const Path& path);

}  // namespace bc::platform
