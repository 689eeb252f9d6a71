#include "window/host.hpp"

namespace bc::window {

Receiver<platform::BinRefusal> ImGuiHost::check_bin(const DeleteItem&) {
  return make_channel<platform::BinRefusal>().second;
}

Receiver<platform::RemovalReport> ImGuiHost::remove(const platform::RemovalTarget&, bool) {
  return make_channel<platform::RemovalReport>().second;
}

}  // namespace bc::window
