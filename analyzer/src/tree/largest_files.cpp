#include "tree/largest_files.hpp"

#include <algorithm>

// The heaps below are ordered by ranks_before, which puts the member that would
// leave first, the lowest ranked, at the front.
namespace bc {

bool ranks_before(const LargeFile& a, const LargeFile& b) {
  if (a.size != b.size) return a.size > b.size;
  return a.path.native() < b.path.native();
}

void LargestFiles::offer(LargeFile file) {
  if (capacity_ == 0) return;
  if (heap_.size() < capacity_) {
    heap_.push_back(std::move(file));
    std::push_heap(heap_.begin(), heap_.end(), ranks_before);
    return;
  }
  if (!ranks_before(file, heap_.front())) return;
  std::pop_heap(heap_.begin(), heap_.end(), ranks_before);
  heap_.back() = std::move(file);
  std::push_heap(heap_.begin(), heap_.end(), ranks_before);
}

void LargestFiles::merge(LargestFiles&& other) {
  for (LargeFile& file : other.heap_) {
    if (may_enter(file.size)) offer(std::move(file));
  }
  other.heap_.clear();
}

std::vector<LargeFile> LargestFiles::take_sorted() {
  std::vector<LargeFile> out = std::move(heap_);
  heap_.clear();
  std::sort(out.begin(), out.end(), ranks_before);
  return out;
}

}  // namespace bc
