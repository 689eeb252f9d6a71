#pragma once
// Rescanning one folder of the tree after files were deleted or moved there.
#include "app/app.hpp"

namespace bc {

// Queues a rescan of a folder in the tree, or of the folder holding a file in it.
// Does nothing while a whole-drive scan runs, or while that folder is being
// scanned or is queued already. The drive itself, and so a file right in it, is
// rescanned whole, as the rescan command does it.
void refresh_folder(App& app, const Path& path);

// Puts a refreshed folder's scan into the tree as a rescan of its parent would
// show it: its children as on a first load and its new size; a file or link now
// at its place as that entry; one that cannot be opened as an empty folder; one
// that is gone leaves the tree. The difference goes to every ancestor, to the
// file and folder counts where the old ones are known, and to the cache file
// when the folder is the root or a child of it. Folders that were expanded
// below it are queued to open again.
void apply_refresh(App& app, const ScanResult& result);

// A file gone from below a folder that was never loaded, so it has no node: its
// size leaves every folder above it that the tree holds, and one file leaves the
// counts where they are known.
void drop_unlisted_file(App& app, const Path& file, std::uint64_t size);

// Rewrites the cache file and the lists beside it from the tree as it is now.
void save_drive(const App& app);

// Expands and queues the children of a freshly filled folder that were expanded
// before a refresh replaced them.
void reopen_children(App& app, TreeNode& folder);

// After loads ended or were dropped: folders still waiting to open again whose
// parent will not load leave that list, and a current entry that is no longer
// in the tree, and is not on its way back by a load, gives way to its nearest
// ancestor that is.
void drop_what_will_not_load(App& app);

}  // namespace bc
