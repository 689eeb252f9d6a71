#include <windows.h>

#include "platform/thread_priority.hpp"

namespace bc::platform {

ThreadPriority current_thread_priority() {
  const int level = GetThreadPriority(GetCurrentThread());
  return ThreadPriority{level == THREAD_PRIORITY_ERROR_RETURN ? THREAD_PRIORITY_NORMAL : level};
}

// A failure leaves the thread as it was: slower frames, but a scan all the same.
void set_thread_priority(ThreadPriority priority) { (void)SetThreadPriority(GetCurrentThread(), priority.level); }

// Relative to the process's class, as the window's normal level is: the same
// level however often it is called.
void lower_thread_priority() { (void)SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

}  // namespace bc::platform
