#pragma once
// The drive's largest files, kept while a scan runs without a record per file:
// a bounded heap whose smallest member tells a new file whether it can enter
// before its path is even built.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/paths.hpp"

namespace bc {

inline constexpr std::size_t LARGEST_FILES = 1000;

// A path kept as its text alone. A Path also keeps a record per component, for a
// deep file several times its text, and the lists hold a thousand of them; it is
// made when one is asked for.
class PathText {
 public:
  PathText() = default;
  PathText(const Path& path) : text_(path.native()) {}  // NOLINT: implicit on purpose, it stands for a Path
  template <class Source>
  requires(!std::is_same_v<std::remove_cvref_t<Source>, Path> &&
           !std::is_same_v<std::remove_cvref_t<Source>, PathText> && std::is_constructible_v<Path, Source>)
      PathText(Source&& source)  // NOLINT: implicit, as a Path is made of it
      : PathText(Path(std::forward<Source>(source))) {}
  // The native text as it is, in the system's own separators.
  static PathText from_native(NativeString text) {
    PathText out;
    out.text_ = std::move(text);
    return out;
  }

  const NativeString& native() const { return text_; }
  operator Path() const { return Path(text_); }  // NOLINT: implicit on purpose
  // What callers ask of a file's path; anything else through Path(path).
  bool empty() const { return text_.empty(); }
  bool is_relative() const { return Path(text_).is_relative(); }
  bool has_root_name() const { return Path(text_).has_root_name(); }
  Path filename() const { return Path(text_).filename(); }
  Path extension() const { return Path(text_).extension(); }

  // Its components, as a Path made of it gives them.
  struct StepsEnd {};
  class StepIterator {
   public:
    using value_type = Path;
    using difference_type = std::ptrdiff_t;
    explicit StepIterator(const NativeString& text) : path_(std::make_shared<const Path>(text)), at_(path_->begin()) {}
    const Path& operator*() const { return *at_; }
    const Path* operator->() const { return &*at_; }
    StepIterator& operator++() {
      ++at_;
      return *this;
    }
    friend bool operator==(const StepIterator& it, StepsEnd) { return it.at_ == it.path_->end(); }

   private:
    std::shared_ptr<const Path> path_;  // shared, so that a copy points into the same one
    Path::iterator at_;
  };
  StepIterator begin() const { return StepIterator(text_); }
  StepsEnd end() const { return {}; }

  friend bool operator==(const PathText&, const PathText&) = default;
  template <class Char, class Traits>
  friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& out, const PathText& path) {
    return out << Path(path.text_);
  }

 private:
  NativeString text_;
};

struct LargeFile {
  PathText path;  // relative to the scanned folder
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
