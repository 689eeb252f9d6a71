/*
 * Turns a walk's raw sums into the ScanResult. It sorts indexes into totals.tops, so paths and
 * display names are made just for the children that are kept.
 */
#include "tree/totals.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace bc {

ScanResult scan_result(const Path& root, ScanTotals totals) {
  ScanResult result;
  result.root = root;
  result.total_size = totals.total_size;
  result.files = totals.files;
  result.dirs = totals.dirs;
  result.root_unreadable = totals.root_unreadable;
  // Largest first, equal sizes in the order found; only those kept become entries.
  std::vector<std::size_t> order(totals.tops.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return totals.tops[a].size > totals.tops[b].size; });
  // Cut after sorting, so the smallest go. The totals above still include them: of 450 children
  // 300 are listed, but total_size is unchanged.
  if (order.size() > MAX_CHILDREN) order.resize(MAX_CHILDREN);
  result.children.reserve(order.size());
  for (const std::size_t i : order) {
    TopTotals& top = totals.tops[i];
    Path path = join(root, top.name);
    // The name is made before path is moved into the entry.
    std::string name = display_name(path);
    ScanEntry entry{std::move(name), std::move(path), top.size, top.is_dir};
    if (top.is_dir) {
      entry.counted = top.below;
      if (top.types) entry.types = top.types->sorted();
    }
    result.children.push_back(std::move(entry));
  }
  // take_sorted empties the list, which is harmless as totals is this function's own.
  result.lists.largest = totals.largest.take_sorted();
  result.lists.types = totals.types.sorted();
  return result;
}

}  // namespace bc
