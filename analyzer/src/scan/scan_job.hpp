#pragma once
// Scan jobs: walk a root on a detached thread, send one ScanResult, close.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/byte_source.hpp"
#include "platform/volume.hpp"
#include "scan/channel.hpp"
#include "tree/scan_progress.hpp"
#include "tree/tree.hpp"

namespace bc {

using ScanSender = Sender<ScanResult>;

// The receiving end of a job's queue, with the job's running figures beside it.
class ScanReceiver {
 public:
  // A queue without figures (a result handed over by other means) reads zeros.
  ScanReceiver(Receiver<ScanResult> rx,
               std::shared_ptr<const ScanProgress> progress = nullptr)  // NOLINT: implicit on purpose
      : rx_(std::move(rx)), progress_(std::move(progress)) {}

  // Never blocks.
  Received<ScanResult> try_recv() { return rx_.try_recv(); }

  // Files, folders and bytes counted so far; never lower than an earlier reading,
  // and once the result has been received, exactly the result's figures.
  ScanCounts progress() const { return progress_ ? progress_->snapshot() : ScanCounts{}; }
  // What the entries counted so far take on disk; never lower than an earlier reading.
  std::uint64_t allocated() const { return progress_ ? progress_->allocated() : 0; }
  // The volume's used bytes once the job has learnt them, else 0.
  std::uint64_t volume_used() const { return progress_ ? progress_->volume_used() : 0; }

 private:
  Receiver<ScanResult> rx_;
  std::shared_ptr<const ScanProgress> progress_;
};

inline Received<ScanResult> try_recv(ScanReceiver& rx) { return rx.try_recv(); }

struct ScanOptions {
  std::size_t threads = 0;                                        // 0: a few per core
  std::function<void(NativeStringView name)> on_enter = nullptr;  // handed to the walk
  // Where the job publishes its running figures; spawn_scan makes one when unset.
  std::shared_ptr<ScanProgress> progress = nullptr;
  // The volume whose file table is read instead of a walk of root, or null to walk;
  // unset: open_file_table_volume decides.
  std::function<std::unique_ptr<platform::ByteSource>(const Path& root)> open_volume = nullptr;
  // The root is a folder of the tree below its drive: a link found there is
  // counted as the link it is and never followed, a file as that file, and a
  // mount point as a link, as the drive's walk counts one.
  bool folder_scan = false;
  // Called on the job's thread after a folder scan has looked at its root and
  // before it opens it: lets tests change the root at a known point.
  std::function<void()> on_root_checked = nullptr;
  // The volume's size and free space; unset: the system's answer.
  std::function<std::optional<platform::VolumeFigures>(const Path& root)> query_volume = nullptr;
};

// The job itself: walks root, sends exactly one result, then drops the sender.
// A whole NTFS drive whose volume can be opened is summed from its file table
// instead, and walked after all when the table is refused; the result is the
// same either way. A folder scan whose root is no longer a folder sends what the
// listing above shows (root_found). It stops walking early when nobody is left to
// receive. First it publishes the volume's used space with the progress figures;
// before it sends, the figures are set to the result's files, dirs and total_size.
void run_scan(const Path& root, ScanSender sender, ScanOptions options = {});

// Starts run_scan on a new detached thread and returns the receiving end at once.
ScanReceiver spawn_scan(const Path& root, ScanOptions options = {});

}  // namespace bc
