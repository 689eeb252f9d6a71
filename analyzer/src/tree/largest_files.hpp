#pragma once
// The drive's largest files, kept while a scan runs without a record per file:
// a bounded heap whose smallest member tells a new file whether it can enter
// before its path is even built.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/paths.hpp"

namespace bc {

inline constexpr std::size_t LARGEST_FILES = 1000;

struct LargeFile {
  Path path;  // relative to the scanned folder
  std::uint64_t size = 0;
  friend bool operator==(const LargeFile&, const LargeFile&) = default;
};

// Larger first; among equal sizes the path's text in code-unit order, as `sort` would.
bool ranks_before(const LargeFile& a, const LargeFile& b);

class LargestFiles {
 public:
  LargestFiles() = default;
  explicit LargestFiles(std::size_t capacity) : capacity_(capacity) {}

  // False only when a file of this size cannot enter whatever its path: the
  // caller then skips building the path.
  bool may_enter(std::uint64_t size) const {
    return heap_.size() < capacity_ || (capacity_ > 0 && size >= heap_.front().size);
  }
  void offer(LargeFile file);
  void merge(LargestFiles&& other);

  std::size_t size() const { return heap_.size(); }
  // The size a file needs to enter: 0 until the list is full.
  std::uint64_t floor() const { return heap_.size() < capacity_ || heap_.empty() ? 0 : heap_.front().size; }
  std::size_t capacity() const { return capacity_; }

  // Largest first; the object is left empty.
  std::vector<LargeFile> take_sorted();

 private:
  std::size_t capacity_ = LARGEST_FILES;
  std::vector<LargeFile> heap_;  // the lowest-ranked member at the front
};

}  // namespace bc
