#include "scan/shared_largest.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace bc {

FolderRef folder_below(FolderRef parent, NativeStringView name) {
  return std::make_shared<const FolderName>(FolderName{std::move(parent), NativeString(name)});
}

void spell_path(const FolderName* folder, NativeStringView name, NativeString& out) {
  std::size_t length = name.size();
  for (const FolderName* f = folder; f; f = f->parent.get()) length += f->name.size() + 1;
  out.resize(length);
  // Filled from the end: the chain runs from the file up.
  auto end = out.end();
  end = std::copy_backward(name.begin(), name.end(), end);
  for (const FolderName* f = folder; f; f = f->parent.get()) {
    *--end = Path::preferred_separator;
    end = std::copy_backward(f->name.begin(), f->name.end(), end);
  }
}

namespace {

std::size_t depth_of(const FolderName* folder) {
  std::size_t depth = 0;
  for (; folder; folder = folder->parent.get()) ++depth;
  return depth;
}

// The order of two paths' text, found from the deepest folder both lie in: the
// text down to it is the same, so the first steps below it decide. Spelling both
// out instead would copy a deep path at each tie.
int compare_paths(const FolderName* a_folder, NativeStringView a_name, const FolderName* b_folder,
                  NativeStringView b_name) {
  // The first step of each path below the folder reached, and whether more follow it.
  const FolderName *a = a_folder, *b = b_folder;
  NativeStringView a_step = a_name, b_step = b_name;
  bool a_more = false, b_more = false;
  auto up = [](const FolderName*& folder, NativeStringView& step, bool& more) {
    step = folder->name;
    more = true;
    folder = folder->parent.get();
  };
  std::size_t a_depth = depth_of(a), b_depth = depth_of(b);
  for (; a_depth > b_depth; --a_depth) up(a, a_step, a_more);
  for (; b_depth > a_depth; --b_depth) up(b, b_step, b_more);
  while (a != b) {
    up(a, a_step, a_more);
    up(b, b_step, b_more);
  }
  using Traits = std::char_traits<NativeChar>;
  const auto [at_a, at_b] = std::mismatch(a_step.begin(), a_step.end(), b_step.begin(), b_step.end());
  if (at_a != a_step.end() && at_b != b_step.end()) return Traits::lt(*at_a, *at_b) ? -1 : 1;
  // One step begins the other: after the shorter comes a separator, or its path ends.
  const NativeChar a_next = at_a != a_step.end() ? *at_a : a_more ? Path::preferred_separator : NativeChar{};
  const NativeChar b_next = at_b != b_step.end() ? *at_b : b_more ? Path::preferred_separator : NativeChar{};
  const bool a_ends = at_a == a_step.end() && !a_more, b_ends = at_b == b_step.end() && !b_more;
  if (a_ends || b_ends) return a_ends && b_ends ? 0 : a_ends ? -1 : 1;
  if (a_next != b_next) return Traits::lt(a_next, b_next) ? -1 : 1;
  // Two folders of one name in one folder, or a name holding a separator: only
  // the whole texts can tell.
  NativeString a_path, b_path;
  spell_path(a_folder, a_name, a_path);
  spell_path(b_folder, b_name, b_path);
  return a_path.compare(b_path);
}

}  // namespace

SharedLargest::SharedLargest(std::size_t capacity)
    // With no room, no size but the largest gets past the check, and offer turns that one away.
    : capacity_(capacity), floor_(capacity ? 0 : std::numeric_limits<std::uint64_t>::max()) {}

bool SharedLargest::ranks_before(const Slot& a, const Slot& b) const {
  if (a.size != b.size) return a.size > b.size;
  const Member& am = members_[a.member];
  const Member& bm = members_[b.member];
  return compare_paths(am.folder.get(), am.name, bm.folder.get(), bm.name) < 0;
}

void SharedLargest::offer(std::uint64_t size, const FolderRef& folder, NativeStringView name) {
  std::lock_guard lock(mutex_);
  if (capacity_ == 0) return;
  auto before = [this](const Slot& a, const Slot& b) { return ranks_before(a, b); };
  if (heap_.size() < capacity_) {
    members_.push_back(Member{folder, NativeString(name)});
    heap_.push_back(Slot{size, members_.size() - 1});
  } else {
    const Slot last = heap_.front();
    if (size < last.size) return;
    if (size == last.size) {
      const Member& m = members_[last.member];
      if (compare_paths(folder.get(), name, m.folder.get(), m.name) >= 0) return;
    }
    // The lowest member leaves; the new one takes its place in members_.
    std::pop_heap(heap_.begin(), heap_.end(), before);
    members_[last.member] = Member{folder, NativeString(name)};
    heap_.back() = Slot{size, last.member};
  }
  std::push_heap(heap_.begin(), heap_.end(), before);
  if (heap_.size() == capacity_) floor_.store(heap_.front().size, std::memory_order_relaxed);
}

void SharedLargest::move_to(LargestFiles& files) {
  std::lock_guard lock(mutex_);
  for (const Slot& slot : heap_) {
    Member& member = members_[slot.member];
    NativeString path;
    spell_path(member.folder.get(), member.name, path);
    // Folders no other member names go as soon as they are spelt.
    member.folder.reset();
    files.offer(LargeFile{PathText::from_native(std::move(path)), slot.size});
  }
  heap_.clear();
  members_.clear();
  floor_.store(capacity_ ? 0 : std::numeric_limits<std::uint64_t>::max(), std::memory_order_relaxed);
}

}  // namespace bc
