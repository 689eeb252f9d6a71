#pragma once
// Building the window's state at start, from a fresh cache file or a first scan.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cache/cache_file.hpp"
#include "cache/lists_file.hpp"
#include "platform/paths.hpp"
#include "tree/scan_figures.hpp"
#include "tree/tree.hpp"

namespace bc {

// Where start-up looks; the real one reads the machine, tests make their own.
struct StartupEnv {
  Path exe_dir;
  std::vector<std::string> drives;
  std::uint64_t now = 0;  // unix seconds
};

// The executable's folder, the system's drives and the clock.
StartupEnv machine_startup_env();

// What the window starts with. With a root: the fresh cache's tree and figures,
// no scan. Without: a scan of drive, every figure 0.
struct StartupPlan {
  Path drive;
  ScanFigures figures;
  std::uint64_t saved_unix = 0;  // when the cached scan ended
  std::optional<TreeNode> root;
  // The cache whose lists, kept beside it, are to be read; apart, as they may take
  // long to read (load_lists).
  std::optional<ListsOwner> lists_owner;
};

// Reads the cache file. Unless a fresh one is used, the first listed drive ("C:\"
// when none is) is to be scanned.
StartupPlan plan_startup(const StartupEnv& env);

// The tree a cache file describes: a loaded, expanded root for its drive whose
// size is the sum of the cached children, kept in file order.
TreeNode cached_root(CachedScan cached);

}  // namespace bc
