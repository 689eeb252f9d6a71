#pragma once
// The top of each frame: taking in what the scan jobs delivered and starting the
// next folder scan. Queues are drained here and nowhere else.
#include "app/app.hpp"

namespace bc {

// The tree after a whole-drive scan: a loaded, expanded root sized by the larger
// of the walk's total and the sum of its children.
TreeNode root_from_result(const ScanResult& result);

// Takes in the whole-drive scan's result. True when the queue was polled and
// found empty.
bool take_whole_drive_result(App& app);

// Takes in the folder scan's result. True when the folder scan is still running.
bool take_folder_result(App& app);

// A queued refresh whose folder is still in the tree gets the one folder scan
// first; else the most recent request whose folder is still open and not
// loaded; stale requests on top of it are dropped.
void start_next_folder_scan(App& app);

}  // namespace bc
