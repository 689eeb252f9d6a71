#pragma once
// Building the window's state at start, from a fresh cache file or a first scan.
#include "cache/cache_file.hpp"
#include "scan/tree.hpp"

namespace bc {

// The tree a cache file describes: a loaded, expanded root for its drive whose
// size is the sum of the cached children, kept in file order.
TreeNode cached_root(CachedScan cached);

}  // namespace bc
