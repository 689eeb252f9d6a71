#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "entry/notify_socket.hpp"
#include "entry/service.hpp"

namespace bc {
namespace {

static_assert(sizeof(sockaddr_un::sun_path) == SUN_PATH_SIZE);

// One datagram to the service manager, if one asked for it; failures are silent
// as they are under the Windows service control manager.
void notify(std::string_view message) {
  const char* value = std::getenv("NOTIFY_SOCKET");
  if (value == nullptr) return;
  const std::optional<std::string> path = notify_socket_path(value);
  if (!path) return;

  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path->data(), path->size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path->size());

  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  ::sendto(fd, message.data(), message.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address), length);
  ::close(fd);
}

}  // namespace

int run_service() {
  // A service that does nothing has nothing to reload on SIGHUP, and a manager's
  // closed pipe must not end it: only a stop request does.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGHUP, &ignore, nullptr);
  ::sigaction(SIGPIPE, &ignore, nullptr);

  // Blocked before anything else runs, so a stop request is never lost or fatal.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  ::pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  notify("READY=1");
  int signal_number = 0;
  while (::sigwait(&stop_signals, &signal_number) != 0) {
  }
  notify("STOPPING=1");
  return 0;
}

}  // namespace bc
