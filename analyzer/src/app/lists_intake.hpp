#pragma once
// The drive's lists kept beside the cache the window starts from: read on a
// worker, so that the cached tree shows at once, and taken in a few frames later.
#include <cstdint>
#include <optional>

#include "cache/lists_file.hpp"
#include "platform/paths.hpp"
#include "scan/channel.hpp"
#include "tree/drive_lists.hpp"

namespace bc {

class App;

struct ListsIntake {
  Receiver<std::optional<DriveLists>> rx;
  // The cache the lists were written with: its drive and its scan's time.
  Path drive;
  std::uint64_t saved_unix = 0;
  // The folder scan and the removal under way when the intake last looked: once
  // one has ended, what it changed may be missing from the lists read.
  std::optional<Path> load{};
  bool load_refresh = false;
  bool removal = false;
  bool outdated = false;
};

// Starts reading the lists written with that cache file.
ListsIntake read_lists_apart(const Path& exe_dir, const ListsOwner& owner);

// Takes the lists in once read, while the window still shows the scan they were
// written with and no other lists have come. Lists that a refresh or a removal
// taken in meanwhile has outdated are dropped, and their file too, so that no
// later start shows them. True while they are still being read.
bool take_lists_answer(App& app);

}  // namespace bc
