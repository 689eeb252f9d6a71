#include <chrono>
#include <thread>
#include <utility>

#include "scan/scan_job.hpp"
#include "window/host.hpp"

namespace bc::window {

namespace {

// Runs ask on a detached thread and sends its one answer; the window polls for it.
// Without a thread, or when ask throws, the sender goes unused and the queue reads closed.
template <class T, class Ask>
Receiver<T> answer_on_worker(Ask ask) {
  auto [tx, rx] = make_channel<T>();
  try {
    std::thread([tx = std::move(tx), ask = std::move(ask)]() mutable {
      try {
        tx.send(ask());
      } catch (...) {
      }
    }).detach();
  } catch (...) {
  }
  return std::move(rx);
}

}  // namespace

// What a folder holds, counted by a folder scan as F5 would count it; none when
// the scan found no folder there.
std::optional<FolderContents> contents_of(const Path& folder) {
  ScanOptions options;
  options.folder_scan = true;
  ScanReceiver rx = spawn_scan(folder, options);
  Received<ScanResult> received = try_recv(rx);
  while (received.status == RecvStatus::Empty) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    received = try_recv(rx);
  }
  if (!received.message || received.message->root_found != RootFound::Folder || received.message->root_unreadable) {
    return std::nullopt;
  }
  return FolderContents{{received.message->files, received.message->dirs}, received.message->lists.types};
}

Receiver<EntryLook> ImGuiHost::check_removal(const platform::RemovalTarget& target, std::uint64_t size) {
  return answer_on_worker<EntryLook>([target, size] {
    EntryLook look{platform::check_removal(target, size)};
    if (!look.check.refusal && target.is_dir) look.contents = contents_of(target.path);
    return look;
  });
}

Receiver<platform::RemovalReport> ImGuiHost::remove(const platform::RemovalTarget& target, bool to_bin) {
  return answer_on_worker<platform::RemovalReport>(
      [target, to_bin] { return to_bin ? platform::move_to_bin(target) : platform::remove_for_good(target); });
}

Receiver<std::optional<platform::VolumeFigures>> ImGuiHost::query_volume(const Path& drive) {
  return answer_on_worker<std::optional<platform::VolumeFigures>>([drive] { return platform::query_volume(drive); });
}

}  // namespace bc::window
