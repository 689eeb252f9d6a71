#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "entry/failure.hpp"

namespace bc {

int report_failure(std::string_view kind, std::string_view text) {
  // The line is the process's last word: a reader that has gone away must make
  // the write fail, not end the process by SIGPIPE with another exit status.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);

  const std::string line = std::string(kind) + " error: " + std::string(text) + "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // no standard error: the message is lost, by design
    done += static_cast<std::size_t>(n);
  }
  return 1;
}

}  // namespace bc
