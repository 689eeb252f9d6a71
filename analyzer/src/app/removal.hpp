#pragma once
// What the tree, the lists and the cache file show once a removal has ended:
// nothing removed is shown as still there, nothing still there as removed.
#include "app/app.hpp"
#include "platform/trash.hpp"

namespace bc {

// An entry that is gone (removed, or found missing) leaves the tree, the sizes
// and counts above it, the lists and the cache file at once, and its folder is
// scanned again as F5 would. After any other outcome what is there is scanned
// again: the entry itself when another took its place or it is a loaded folder,
// its folder when a folder on the way changed or otherwise; never the whole
// drive for one entry.
// contents, counted before, is what a folder gone takes out of the counts and the
// types where the tree did not know them.
void follow_removal(App& app, const DeleteItem& item, const platform::RemovalReport& report,
                    const std::optional<FolderContents>& contents = std::nullopt);

}  // namespace bc
