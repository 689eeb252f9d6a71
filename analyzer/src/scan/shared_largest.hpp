#pragma once
// The largest files of a walk as its workers find them: one list for all of
// them, whose members name their folder by a shared record, not a whole path.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/paths.hpp"
#include "tree/largest_files.hpp"

namespace bc {

// A folder below a walk's root, named once: its parent and its own name. The
// workers' descents, the folders they hand each other and the files waiting in
// the largest files share these, so a folder's path is kept once however many
// refer to it, and only while one does.
struct FolderName {
  std::shared_ptr<const FolderName> parent;  // null right below the root
  NativeString name;
};
using FolderRef = std::shared_ptr<const FolderName>;

FolderRef folder_below(FolderRef parent, NativeStringView name);

// The path from the root of name in folder (null: the root itself), joined by
// the system's separator; out's room is used again.
void spell_path(const FolderName* folder, NativeStringView name, NativeString& out);

// One list for every worker, so that its memory does not grow with the threads.
// Whether a size can enter is read without the lock; once the list is full, few
// files are large enough to take it. A member keeps its folder's record and its
// name: whole paths are spelt out only for those left when the walk ends.
class SharedLargest {
 public:
  explicit SharedLargest(std::size_t capacity = LARGEST_FILES);

  bool may_enter(std::uint64_t size) const { return size >= floor_.load(std::memory_order_relaxed); }
  void offer(std::uint64_t size, const FolderRef& folder, NativeStringView name);
  // Hands the members over with their whole paths, ranked as LargestFiles ranks;
  // the list is left empty.
  void move_to(LargestFiles& files);

 private:
  struct Member {
    FolderRef folder;
    NativeString name;
  };
  // The heap moves these rather than members: a sift touches fewer cache lines.
  struct Slot {
    std::uint64_t size = 0;
    std::size_t member = 0;
  };
  // ranks_before on the paths the members stand for.
  bool ranks_before(const Slot& a, const Slot& b) const;

  std::size_t capacity_;
  std::atomic<std::uint64_t> floor_;
  std::mutex mutex_;
  std::vector<Slot> heap_;  // the lowest-ranked member at the front
  std::vector<Member> members_;
};

}  // namespace bc
