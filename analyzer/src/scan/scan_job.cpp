#include "scan/scan_job.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <variant>

#include "ntfs/volume.hpp"
#include "platform/dir_reader.hpp"
#include "platform/native_files.hpp"
#include "platform/thread_priority.hpp"
#include "platform/volume.hpp"
#include "scan/scan_method.hpp"
#include "scan/walker.hpp"
#include "tree/totals.hpp"

namespace bc {
namespace {

// Several walkers per core: on a cold cache most of them wait for the disk, and
// on a warm one the extra ones cost next to nothing (measured with run-bench).
std::size_t default_walk_threads() {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(6 * cores, 4, 64);
}

// Whatever a job runs into ends the job, never the program: its sender goes with
// the unwinding, so the window reads a closed queue and keeps the tree it has.
void run_guarded(const Path& root, ScanSender sender, ScanOptions options) noexcept {
  platform::lower_thread_priority();
  try {
    run_scan(root, std::move(sender), std::move(options));
  } catch (...) {
  }
}

// The volume's own summary, when its file table is there to read and holds up.
std::optional<ScanResult> read_file_table(const Path& root, const ScanSender& sender, const ScanOptions& options) {
  const std::unique_ptr<platform::ByteSource> volume =
      options.open_volume ? options.open_volume(root) : open_file_table_volume(root);
  if (!volume) return std::nullopt;
  std::variant<ScanResult, ntfs::Refusal> read = ntfs::Refusal{};
  try {
    read = ntfs::read_volume(*volume, root, options.progress.get(), [&sender] { return !sender.receiver_alive(); });
  } catch (...) {
    // A table that cannot even be held in memory is refused like any other.
  }
  auto* result = std::get_if<ScanResult>(&read);
  if (!result) {
    // The walk counts the same entries again.
    if (options.progress) options.progress->restart();
    return std::nullopt;
  }
  result->root = root;
  return std::move(*result);
}

// What a whole-drive scan would count at a folder scan's root that is no folder
// to walk: one file of its listed length, or nothing.
ScanResult unwalked_result(const Path& root, const std::optional<platform::ListedEntry>& listed) {
  ScanResult result;
  result.root = root;
  if (listed && listed->kind != platform::EntryKind::Skip) {
    result.root_found = RootFound::Entry;
    result.files = 1;
    result.total_size = listed->size;
  } else {
    result.root_found = RootFound::Nothing;
    result.root_unreadable = true;
  }
  return result;
}

// A folder scan's root, opened from the folder above it as the walk opens any
// folder: a link put in its place is not followed, and where another mount has
// begun since the drive was scanned it is Foreign. A root with nothing above it
// is opened as it is.
platform::OpenResult open_folder_root(const Path& root, platform::DirHandle& out) {
  const platform::NativeFilesScope native_files;
  const std::optional<Path> parent = parent_of(root);
  const std::optional<NativeString> name = final_component(root);
  if (!parent || !name) return platform::open_root(root, out);
  platform::DirHandle above;
  if (platform::open_root(*parent, above) != platform::OpenResult::Opened) return platform::OpenResult::Failed;
  return platform::open_child(above, *name, out);
}

ScanResult walk_result(const Path& root, std::optional<platform::DirHandle> opened, ScanSender& sender,
                       ScanOptions& options) {
  WalkOptions walk_options;
  walk_options.threads = options.threads ? options.threads : default_walk_threads();
  walk_options.should_stop = [&sender] { return !sender.receiver_alive(); };
  walk_options.on_enter = std::move(options.on_enter);
  walk_options.progress = options.progress.get();
  return scan_result(root, opened ? walk(std::move(*opened), walk_options) : walk(root, walk_options));
}

// A folder scan counts its root as the listing of the folder above shows it, and
// walks it only as the folder it was when looked at.
ScanResult folder_result(const Path& root, ScanSender& sender, ScanOptions& options) {
  std::optional<platform::ListedEntry> listed = platform::look_up_entry(root);
  if (!listed || listed->kind != platform::EntryKind::Dir) return unwalked_result(root, listed);
  if (options.on_root_checked) options.on_root_checked();
  platform::DirHandle dir;
  switch (open_folder_root(root, dir)) {
    case platform::OpenResult::Opened:
      return walk_result(root, std::move(dir), sender, options);
    case platform::OpenResult::Foreign:
      // As the walk of the folder above counts a mount point: a link of length 0.
      return unwalked_result(root, platform::ListedEntry{platform::EntryKind::Link, 0, 0});
    case platform::OpenResult::Failed:
      break;
  }
  // Changed since the look: whatever took its place, or a folder that cannot be opened.
  listed = platform::look_up_entry(root);
  if (!listed || listed->kind != platform::EntryKind::Dir) return unwalked_result(root, listed);
  ScanResult result;
  result.root = root;
  result.root_unreadable = true;
  return result;
}

}  // namespace

void run_scan(const Path& root, ScanSender sender, ScanOptions options) {
  const auto start = std::chrono::steady_clock::now();
  const auto query_volume = options.query_volume ? options.query_volume : platform::query_volume;
  // Only a whole-drive scan's bar is measured against the volume's used space.
  if (options.progress && !options.folder_scan) {
    if (const auto volume = query_volume(root); volume && volume->total > volume->free) {
      options.progress->set_volume_used(volume->total - volume->free);
    }
  }
  ScanResult result;
  if (options.folder_scan) {
    result = folder_result(root, sender, options);
  } else if (std::optional<ScanResult> table = read_file_table(root, sender, options)) {
    result = std::move(*table);
  } else {
    result = walk_result(root, std::nullopt, sender, options);
  }

  if (const auto volume = query_volume(root)) {
    result.disk_total = volume->total;
    result.disk_free = volume->free;
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  result.scan_ms = U128(static_cast<std::uint64_t>(elapsed.count()));
  if (options.progress) options.progress->finish({result.files, result.dirs, result.total_size});
  sender.send(std::move(result));
}

ScanReceiver spawn_scan(const Path& root, ScanOptions options) {
  auto [sender, receiver] = make_channel<ScanResult>();
  if (!options.progress) options.progress = std::make_shared<ScanProgress>();
  // The job holds the figures too: they outlive whichever end goes first.
  std::shared_ptr<const ScanProgress> progress = options.progress;
  try {
    std::thread(run_guarded, root, std::move(sender), std::move(options)).detach();
  } catch (...) {
    // No thread: the sender is gone with the failed start, so the queue reads closed.
  }
  return ScanReceiver(std::move(receiver), std::move(progress));
}

}  // namespace bc
