#pragma once
// Rescanning one folder of the tree after files were deleted or moved there.
#include "app/app.hpp"

namespace bc {

// Queues a rescan of a folder in the tree, or of the folder holding a file in it.
// Does nothing while a whole-drive scan runs, or while that folder is being
// scanned or is queued already.
void refresh_folder(App& app, const Path& path);

// Puts a refreshed folder's scan into the tree: its children as on a first load,
// its new size, the difference on every ancestor, the volume's figures, and the
// cache file when the folder is the root or a child of it. A folder that could
// not be opened leaves the tree, and its parent becomes current when current was
// in it; an entry of the folder that is gone leaves the folder current. Folders that were expanded below it are queued
// to open again.
void apply_refresh(App& app, const ScanResult& result);

// Expands and queues the children of a freshly filled folder that were expanded
// before a refresh replaced them.
void reopen_children(App& app, TreeNode& folder);

}  // namespace bc
