#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/thread_priority.hpp"

namespace bc::platform {

namespace {

// Linux keeps a nice value per thread; 10 steps below the window leave a scan
// about a tenth of a core's weight per thread against a busy window, and all of
// an idle machine. Counted from the window's own value, so a program started
// with nice still puts its scan below its window.
constexpr int BACKGROUND_STEP = 10;
constexpr int LOWEST = 19;

}  // namespace

void lower_thread_priority() {
  const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
  errno = 0;
  const int now = ::getpriority(PRIO_PROCESS, thread);
  if (errno != 0 || now >= LOWEST) return;
  // A failure leaves the thread as it was: slower frames, but a scan all the same.
  (void)::setpriority(PRIO_PROCESS, thread, now + BACKGROUND_STEP < LOWEST ? now + BACKGROUND_STEP : LOWEST);
}

}  // namespace bc::platform
