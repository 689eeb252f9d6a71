#pragma once
// The five figures a whole-drive scan leaves besides its tree: the volume's
// capacity and free space, what the walk counted and how long it took.
#include <cstdint>

#include "tree/tree.hpp"
#include "tree/u128.hpp"

namespace bc {

struct ScanFigures {
  std::uint64_t disk_total = 0;
  std::uint64_t disk_free = 0;
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  U128 scan_ms;
  // A folder was scanned again whose old counts were not known: files and dirs
  // are the last whole-drive scan's, changed only where the changes were known.
  bool counts_outdated = false;

  friend bool operator==(const ScanFigures&, const ScanFigures&) = default;
};

inline ScanFigures figures_of(const ScanResult& result) {
  return {result.disk_total, result.disk_free, result.files, result.dirs, result.scan_ms};
}

}  // namespace bc
