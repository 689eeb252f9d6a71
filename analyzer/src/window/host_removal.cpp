#include <thread>
#include <utility>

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

Receiver<platform::RemovalCheck> ImGuiHost::check_removal(const platform::RemovalTarget& target, std::uint64_t size) {
  return answer_on_worker<platform::RemovalCheck>([target, size] { return platform::check_removal(target, size); });
}

Receiver<platform::RemovalReport> ImGuiHost::remove(const platform::RemovalTarget& target, bool to_bin) {
  return answer_on_worker<platform::RemovalReport>(
      [target, to_bin] { return to_bin ? platform::move_to_bin(target) : platform::remove_for_good(target); });
}

}  // namespace bc::window
