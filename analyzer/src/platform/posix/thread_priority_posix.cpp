#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/thread_priority.hpp"

namespace bc::platform {

namespace {

// Linux keeps a nice value per thread; 10 leaves a scan about a tenth of a
// core's weight per thread against a busy window, and all of an idle machine.
constexpr int BACKGROUND_NICE = 10;

}  // namespace

void lower_thread_priority() {
  const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
  errno = 0;
  const int now = ::getpriority(PRIO_PROCESS, thread);
  if (errno != 0 || now >= BACKGROUND_NICE) return;
  // A failure leaves the thread as it was: slower frames, but a scan all the same.
  (void)::setpriority(PRIO_PROCESS, thread, BACKGROUND_NICE);
}

}  // namespace bc::platform
