#include "tree/totals.hpp"

#include <algorithm>
#include <utility>

namespace bc {

ScanResult scan_result(const Path& root, ScanTotals totals) {
  ScanResult result;
  result.root = root;
  result.total_size = totals.total_size;
  result.files = totals.files;
  result.dirs = totals.dirs;
  result.root_unreadable = totals.root_unreadable;
  result.children.reserve(totals.tops.size());
  for (TopTotals& top : totals.tops) {
    Path path = join(root, top.name);
    std::string name = display_name(path);
    ScanEntry entry{std::move(name), std::move(path), top.size, top.is_dir};
    if (top.is_dir) {
      entry.counted = top.below;
      if (top.types) entry.types = top.types->sorted();
    }
    result.children.push_back(std::move(entry));
  }
  std::stable_sort(result.children.begin(), result.children.end(),
                   [](const ScanEntry& a, const ScanEntry& b) { return a.size > b.size; });
  if (result.children.size() > MAX_CHILDREN) result.children.resize(MAX_CHILDREN);
  result.lists.largest = totals.largest.take_sorted();
  result.lists.types = totals.types.sorted();
  return result;
}

}  // namespace bc
