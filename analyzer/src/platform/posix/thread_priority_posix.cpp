#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/thread_priority.hpp"

namespace bc::platform {

namespace {

// Linux keeps a nice value per thread and weighs each thread by it. One step
// (a weight of 820 against the window's 1024) keeps the window's frames coming
// while a scan fills every core; on a machine already busy each further step
// slows the scan by about a quarter again, and ten made it four to five times
// slower than the same scan run alone.
constexpr int BACKGROUND_STEP = 1;
constexpr int LOWEST = 19;

id_t this_thread() { return static_cast<id_t>(::syscall(SYS_gettid)); }

std::optional<int> nice_of(id_t thread) {
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, thread);
  if (errno != 0) return std::nullopt;
  return nice;
}

}  // namespace

ThreadPriority current_thread_priority() { return ThreadPriority{nice_of(this_thread()).value_or(0)}; }

void set_thread_priority(ThreadPriority priority) {
  const id_t thread = this_thread();
  if (nice_of(thread) == priority.level) return;
  // A failure leaves the thread as it was: slower frames, but a scan all the same.
  (void)::setpriority(PRIO_PROCESS, thread, priority.level);
}

void lower_thread_priority() {
  // The main thread's id is the process's. Counted from the window's own value,
  // so a program started with nice still puts its scan below its window.
  std::optional<int> window = nice_of(static_cast<id_t>(::getpid()));
  if (!window) window = nice_of(this_thread());
  if (!window) return;
  set_thread_priority(ThreadPriority{std::min(*window + BACKGROUND_STEP, LOWEST)});
}

}  // namespace bc::platform
