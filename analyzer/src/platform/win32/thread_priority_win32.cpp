#include <windows.h>

#include "platform/thread_priority.hpp"

namespace bc::platform {

void lower_thread_priority() {
  // A failure leaves the thread as it was: slower frames, but a scan all the same.
  (void)SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

}  // namespace bc::platform
