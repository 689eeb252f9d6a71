#include "scan/walker.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/dir_reader.hpp"
#include "platform/native_files.hpp"
#include "platform/thread_priority.hpp"
#include "scan/shared_largest.hpp"
#include "tree/size_sum.hpp"

namespace bc {
namespace {

using platform::DirHandle;
using platform::DirListing;
using platform::EntryKind;
using platform::OpenResult;

// A folder handed from one worker to another, with the root child it lies under
// and its name.
struct Task {
  DirHandle dir;
  std::uint32_t top = 0;
  FolderRef folder;
};

struct Counts {
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  std::uint64_t total_size = 0;
  std::uint64_t allocated = 0;  // for the progress figures only
  friend bool operator==(const Counts&, const Counts&) = default;
};

// Entries a worker counts before it adds them to the shared progress figures:
// few enough for a live display, many enough that the atomics cost nothing.
constexpr std::uint64_t PUBLISH_BATCH = 256;

// Files counted under no root child of their own: right in the root, or a root
// child counted as a file.
constexpr std::uint32_t NO_TOP = UINT32_MAX;

// What the types of all root children together may hold: their sum over the
// children. A child whose types would pass it, or hold more types than a table
// shows, keeps none; its later rescan is then measured against the drive's.
constexpr std::size_t TOP_TYPE_ENTRIES = 10000;

// The file types of all workers: one exact tally, so that which types are kept
// does not depend on which worker met which file; and each root child's own.
class SharedTypes {
 public:
  // Empties batch, counted below the root child top.
  void take(TypeBatch& batch, std::uint32_t top) {
    std::lock_guard lock(mutex_);
    if (top != NO_TOP) note_top(batch, top);
    tally_.take(batch);
  }
  FileTypes result() const { return tally_.result(); }
  // A root child's types, once the walk is over; none when it kept none.
  std::optional<FileTypes> take_top(std::uint32_t top) {
    if (dropped_.contains(top)) return std::nullopt;
    const auto found = by_top_.find(top);
    if (found == by_top_.end()) return FileTypes{};
    return std::move(found->second);
  }

 private:
  void note_top(const TypeBatch& batch, std::uint32_t top) {
    if (dropped_.contains(top)) return;
    FileTypes& types = by_top_[top];
    const std::size_t before = types.size();
    batch.each([&types](std::string_view name, TypeTotals totals) { types.add_type(name, totals); });
    entries_ += types.size() - before;
    if (entries_ > TOP_TYPE_ENTRIES || types.size() >= MAX_FILE_TYPES) {
      entries_ -= types.size();
      by_top_.erase(top);
      dropped_.insert(top);
    }
  }

  TypeTally tally_;
  std::unordered_map<std::uint32_t, FileTypes> by_top_;
  std::unordered_set<std::uint32_t> dropped_;
  std::size_t entries_ = 0;
  std::mutex mutex_;
};

// One worker's counts, and the part of them the progress figures already hold;
// its types not yet handed over, and the root child they were met below.
struct Tally {
  Counts counts;
  Counts published;
  TypeBatch types;
  std::uint32_t types_top = NO_TOP;
};

// A file counts in the worker's own batch, handed over whenever it is full.
void count_type(Tally& tally, SharedTypes& shared, NativeStringView name, std::uint64_t size) {
  if (tally.types.add(name, size)) shared.take(tally.types, tally.types_top);
}

// The worker's batch goes on below another root child.
void count_types_below(Tally& tally, SharedTypes& shared, std::uint32_t top) {
  if (tally.types_top == top) return;
  shared.take(tally.types, tally.types_top);
  tally.types_top = top;
}

// Folders still to enter below one open folder of a worker's own descent.
struct OpenFolder {
  DirHandle dir;
  NativeString names;  // NUL-separated
  std::vector<std::uint32_t> starts;
  std::size_t next = 0;
  FolderRef folder;  // its name, for the paths of its files
};

void count_file(Tally& tally, SharedTypes& types, SharedLargest& largest, const FolderRef& folder,
                NativeStringView name, std::uint64_t size) {
  count_type(tally, types, name, size);
  if (largest.may_enter(size)) largest.offer(size, folder, name);
}

class Walk {
 public:
  Walk(DirHandle root, std::vector<std::uint32_t> root_dirs, std::vector<TopTotals>& tops, SharedLargest& largest,
       SharedTypes& types, const WalkOptions& options)
      : root_(std::move(root)),
        root_dirs_(std::move(root_dirs)),
        tops_(tops),
        largest_(largest),
        types_(types),
        top_sizes_(tops.size()),
        top_files_(tops.size()),
        top_dirs_(tops.size()),
        threads_(std::max<std::size_t>(options.threads, 1)),
        should_stop_(options.should_stop),
        on_enter_(options.on_enter),
        progress_(options.progress),
        // Each worker keeps at most this many folders open; deeper ones are parked,
        // all but the first: the way back when ".." fails starts there.
        depth_budget_(options.max_open_per_worker
                          ? std::max<std::size_t>(options.max_open_per_worker, 2)
                          : std::max<std::size_t>(platform::open_handle_budget() / threads_, 8)) {
    for (auto& s : top_sizes_) s.store(0, std::memory_order_relaxed);
    for (auto& s : top_files_) s.store(0, std::memory_order_relaxed);
    for (auto& s : top_dirs_) s.store(0, std::memory_order_relaxed);
  }

  // The counts of everything below the root's folders.
  Counts run() {
    std::vector<Tally> tallies(threads_);
    std::vector<std::thread> helpers;
    helpers.reserve(threads_ - 1);
    // A lowered job's helpers stay where the job is: Windows would start them at
    // normal priority, and lowering them again starved the scan on a busy machine.
    const platform::ThreadPriority priority = platform::current_thread_priority();
    for (std::size_t i = 1; i < threads_; ++i) {
      try {
        helpers.emplace_back([this, &tallies, i, priority] {
          platform::set_thread_priority(priority);
          guarded_worker(tallies[i]);
        });
      } catch (...) {
        // Fewer threads than asked for walk the same tree all the same.
        std::lock_guard lock(mutex_);
        --threads_;
      }
    }
    guarded_worker(tallies[0]);
    for (auto& t : helpers) t.join();
    if (failure_) std::rethrow_exception(failure_);
    Counts sum;
    for (Tally& tally : tallies) {
      const Counts& c = tally.counts;
      sum.files += c.files;
      sum.dirs += c.dirs;
      sum.total_size = saturating_add(sum.total_size, c.total_size);
    }
    for (std::size_t i = 0; i < tops_.size(); ++i) {
      TopTotals& top = tops_[i];
      top.size = saturating_add(top.size, top_sizes_[i].load(std::memory_order_relaxed));
      if (!top.is_dir) continue;
      top.below =
          SubtreeCounts{top_files_[i].load(std::memory_order_relaxed), top_dirs_[i].load(std::memory_order_relaxed)};
      top.types = types_.take_top(static_cast<std::uint32_t>(i));
    }
    return sum;
  }

 private:
  // A worker that fails stops the others, and the walk hands its exception to the
  // caller: nothing may escape a thread, and a partial sum must not pass as a result.
  void guarded_worker(Tally& tally) noexcept {
    try {
      worker(tally);
    } catch (...) {
      {
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
        done_ = true;
      }
      stopped_.store(true, std::memory_order_relaxed);
      cv_.notify_all();
    }
  }

  // Each worker counts on its own stack: neighbours in one shared vector would
  // write to one cache line per file.
  void worker(Tally& tally) {
    const platform::NativeFilesScope native_files;
    std::vector<OpenFolder> stack;
    DirListing listing;
    while (std::optional<Task> task = next_task(tally)) {
      const std::uint32_t top = task->top;
      count_types_below(tally, types_, top);
      const Counts before = tally.counts;
      saturating_add_to(top_sizes_[top], descend(std::move(*task), stack, listing, tally));
      top_files_[top].fetch_add(tally.counts.files - before.files, std::memory_order_relaxed);
      top_dirs_[top].fetch_add(tally.counts.dirs - before.dirs, std::memory_order_relaxed);
    }
    publish(tally);
    types_.take(tally.types, tally.types_top);
  }

  void publish(Tally& tally) {
    const Counts& now = tally.counts;
    Counts& was = tally.published;
    if (!progress_ || now == was) return;
    // total_size only grows, even saturated: the difference is what came since.
    progress_->add({now.files - was.files, now.dirs - was.dirs, now.total_size - was.total_size});
    progress_->add_allocated(now.allocated - was.allocated);
    was = now;
  }

  void publish_batch(Tally& tally) {
    const Counts& now = tally.counts;
    const Counts& was = tally.published;
    if ((now.files - was.files) + (now.dirs - was.dirs) >= PUBLISH_BATCH) publish(tally);
  }

  // Root children first, each claimed once; then folders that busy workers share.
  std::optional<Task> next_task(Tally& tally) {
    Counts& counts = tally.counts;
    for (;;) {
      const std::size_t i = next_root_dir_.fetch_add(1, std::memory_order_relaxed);
      if (i >= root_dirs_.size()) break;
      if (stopping()) break;
      const std::uint32_t top = root_dirs_[i];
      Task task;
      task.top = top;
      switch (platform::open_child(root_, tops_[top].name, task.dir)) {
        case OpenResult::Foreign:
          tops_[top].is_dir = false;
          ++counts.files;
          count_types_below(tally, types_, NO_TOP);
          count_type(tally, types_, tops_[top].name, 0);
          continue;
        case OpenResult::Failed:
          ++counts.dirs;
          continue;
        case OpenResult::Opened:
          ++counts.dirs;
          entered(tops_[top].name);
          task.folder = folder_below(nullptr, tops_[top].name);
          return task;
      }
    }
    std::unique_lock lock(mutex_);
    for (;;) {
      if (!pool_.empty()) {
        Task task = std::move(pool_.back());
        pool_.pop_back();
        return task;
      }
      if (done_) return std::nullopt;
      // A waiting worker may wait long: what it counted shows meanwhile.
      publish(tally);
      ++idle_;
      idle_hint_.store(idle_, std::memory_order_relaxed);
      if (idle_ == threads_) {
        done_ = true;
        cv_.notify_all();
        return std::nullopt;
      }
      cv_.wait(lock, [this] { return done_ || !pool_.empty(); });
      --idle_;
      idle_hint_.store(idle_, std::memory_order_relaxed);
    }
  }

  // Hands a folder to an idle worker when one waits and the pool has room.
  bool try_share(DirHandle& dir, std::uint32_t top, FolderRef& folder) {
    if (idle_hint_.load(std::memory_order_relaxed) == 0) return false;
    {
      std::lock_guard lock(mutex_);
      if (idle_ == 0 || pool_.size() >= threads_ * 2) return false;
      pool_.push_back(Task{std::move(dir), top, std::move(folder)});
    }
    cv_.notify_one();
    return true;
  }

  void entered(NativeStringView name) {
    if (on_enter_) on_enter_(name);
  }

  bool stopping() {
    if (stopped_.load(std::memory_order_relaxed)) return true;
    if (should_stop_ && should_stop_()) stopped_.store(true, std::memory_order_relaxed);
    return stopped_.load(std::memory_order_relaxed);
  }

  // Asking whether anyone still waits costs a lock: only every so many folders.
  bool poll_stop(std::size_t& visited) {
    if (++visited % 1024 == 0) return stopping();
    return stopped_.load(std::memory_order_relaxed);
  }

  // Lists a folder: files are counted at once, sub-folders kept by name.
  std::uint64_t list(OpenFolder& folder, DirListing& listing, Tally& tally) {
    Counts& counts = tally.counts;
    folder.names.clear();
    folder.starts.clear();
    folder.next = 0;
    std::uint64_t size = 0;
    if (!platform::read_dir(folder.dir, listing)) return 0;
    for (const auto& e : listing.entries) {
      switch (e.kind) {
        case EntryKind::Skip:
          break;
        case EntryKind::Dir:
          folder.starts.push_back(static_cast<std::uint32_t>(folder.names.size()));
          folder.names.append(listing.name(e));
          folder.names.push_back(NativeChar{});
          break;
        case EntryKind::File:
        case EntryKind::Link:
          ++counts.files;
          counts.total_size = saturating_add(counts.total_size, e.size);
          counts.allocated = saturating_add(counts.allocated, e.allocated);
          size = saturating_add(size, e.size);
          count_file(tally, types_, largest_, folder.folder, listing.name(e), e.size);
          break;
      }
    }
    return size;
  }

  // Opens the parked stack[i] again from the nearest open folder on its way up,
  // going down one checked name at a time; the folders between are parked again.
  static bool reopen_by_names(std::vector<OpenFolder>& stack, std::size_t i) {
    std::size_t from = i;
    while (platform::is_parked(stack[from - 1].dir)) --from;  // stack[0] is never parked
    for (std::size_t j = from; j <= i; ++j) {
      const OpenFolder& parent = stack[j - 1];
      const NativeChar* name = parent.names.data() + parent.starts[parent.next - 1];
      const bool ok = platform::reopen(stack[j].dir, parent.dir, name);
      if (j > from) platform::park(stack[j - 1].dir);
      if (!ok) return false;
    }
    return true;
  }

  // Depth-first below one folder on this worker; returns the bytes found there.
  std::uint64_t descend(Task task, std::vector<OpenFolder>& stack, DirListing& listing, Tally& tally) {
    Counts& counts = tally.counts;
    std::size_t depth = 0;
    auto push = [&](DirHandle dir, FolderRef folder) {
      if (stack.size() <= depth) stack.emplace_back();
      stack[depth].dir = std::move(dir);
      stack[depth].folder = std::move(folder);
      ++depth;
      if (depth > depth_budget_) platform::park(stack[depth - depth_budget_].dir);
      const std::uint64_t size = list(stack[depth - 1], listing, tally);
      publish_batch(tally);
      return size;
    };
    std::uint64_t size = push(std::move(task.dir), std::move(task.folder));
    std::size_t visited = 0;
    while (depth > 0) {
      OpenFolder& folder = stack[depth - 1];
      if (folder.next < folder.starts.size() && !poll_stop(visited)) {
        const NativeChar* name = folder.names.data() + folder.starts[folder.next++];
        DirHandle child;
        switch (platform::open_child(folder.dir, name, child)) {
          case OpenResult::Foreign:
            ++counts.files;
            count_type(tally, types_, name, 0);
            break;
          case OpenResult::Failed:
            ++counts.dirs;
            break;
          case OpenResult::Opened: {
            ++counts.dirs;
            entered(name);
            FolderRef named = folder_below(folder.folder, name);
            // Sharing the last pending folder would only trade places with the idle worker.
            if (folder.next == folder.starts.size() || !try_share(child, task.top, named)) {
              size = saturating_add(size, push(std::move(child), std::move(named)));
            }
            break;
          }
        }
        continue;
      }
      --depth;
      if (depth > 0 && platform::is_parked(stack[depth - 1].dir)) {
        // ".." leads elsewhere once this folder was moved away; the parent is then
        // found again by name from higher up. Only a parent gone itself loses its rest.
        if (!platform::unpark(stack[depth - 1].dir, folder.dir) && !reopen_by_names(stack, depth - 1)) {
          stack[depth - 1].next = stack[depth - 1].starts.size();
        }
      }
      folder.dir = DirHandle{};
      folder.folder.reset();
    }
    return size;
  }

  DirHandle root_;
  std::vector<std::uint32_t> root_dirs_;
  std::vector<TopTotals>& tops_;
  SharedLargest& largest_;
  SharedTypes& types_;
  std::vector<std::atomic<std::uint64_t>> top_sizes_;
  std::vector<std::atomic<std::uint64_t>> top_files_;
  std::vector<std::atomic<std::uint64_t>> top_dirs_;
  std::size_t threads_;
  std::function<bool()> should_stop_;
  std::function<void(NativeStringView)> on_enter_;
  ScanProgress* progress_;
  std::size_t depth_budget_;

  std::atomic<std::size_t> next_root_dir_{0};
  std::atomic<bool> stopped_{false};
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Task> pool_;
  std::size_t idle_ = 0;
  std::atomic<std::size_t> idle_hint_{0};
  bool done_ = false;
  std::exception_ptr failure_;
};

}  // namespace

ScanTotals walk(const Path& root, const WalkOptions& options) {
  DirHandle root_dir;
  {
    const platform::NativeFilesScope native_files;
    if (platform::open_root(root, root_dir) != OpenResult::Opened) {
      ScanTotals totals;
      totals.root_unreadable = true;
      return totals;
    }
  }
  return walk(std::move(root_dir), options);
}

ScanTotals walk(DirHandle root_dir, const WalkOptions& options) {
  ScanTotals totals;
  DirListing listing;
  {
    // Only while listing: the workers are started without it and take their own.
    const platform::NativeFilesScope native_files;
    platform::read_dir(root_dir, listing);
  }

  std::vector<std::uint32_t> root_dirs;
  std::uint64_t root_allocated = 0;
  SharedLargest largest(totals.largest.capacity());
  SharedTypes types;
  Tally root_tally;
  for (const auto& e : listing.entries) {
    if (e.kind == EntryKind::Skip) continue;
    TopTotals top;
    top.name = NativeString(listing.name(e));
    if (e.kind == EntryKind::Dir) {
      top.is_dir = true;
      root_dirs.push_back(static_cast<std::uint32_t>(totals.tops.size()));
    } else {
      top.size = e.size;
      ++totals.files;
      totals.total_size = saturating_add(totals.total_size, e.size);
      count_type(root_tally, types, top.name, e.size);
      if (largest.may_enter(e.size)) largest.offer(e.size, nullptr, top.name);
      root_allocated = saturating_add(root_allocated, e.allocated);
    }
    totals.tops.push_back(std::move(top));
  }
  listing = DirListing{};
  types.take(root_tally.types, NO_TOP);
  if (options.progress) {
    options.progress->add({totals.files, 0, totals.total_size});
    options.progress->add_allocated(root_allocated);
  }

  Walk w(std::move(root_dir), std::move(root_dirs), totals.tops, largest, types, options);
  const Counts c = w.run();
  largest.move_to(totals.largest);
  totals.types = types.result();
  totals.files += c.files;
  totals.dirs += c.dirs;
  totals.total_size = saturating_add(totals.total_size, c.total_size);
  return totals;
}

}  // namespace bc
