#pragma once
// The walk below one root: totals for the whole subtree and one accumulator per
// immediate child of the root. Nothing is kept per file.
#include <cstdint>
#include <functional>

#include "platform/dir_reader.hpp"
#include "platform/paths.hpp"
#include "tree/scan_progress.hpp"
#include "tree/totals.hpp"

namespace bc {

struct WalkOptions {
  std::size_t threads = 1;
  // Folders one worker keeps open at once, at least 2; 0: a share of what the
  // system allows.
  std::size_t max_open_per_worker = 0;
  // Polled now and then; the walk ends early once it says true.
  std::function<bool()> should_stop;
  // Called on the walking thread with the name of each folder it has just opened
  // below the root, before listing it: lets tests change the tree at a known point.
  std::function<void(NativeStringView name)> on_enter;
  // When set, receives the running counts in batches; it ends up holding the
  // walk's own totals unless the walk stops early or fails.
  ScanProgress* progress = nullptr;
};

// The threads it starts run at the calling thread's priority.
ScanTotals walk(const Path& root, const WalkOptions& options);
// The same below a root opened already.
ScanTotals walk(platform::DirHandle root, const WalkOptions& options);

}  // namespace bc
