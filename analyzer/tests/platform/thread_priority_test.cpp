// Lowering is a level, not a step: a thread lowered twice, or started by a
// lowered one, runs where one lowering puts it.
#include <gtest/gtest.h>

#include <thread>

#include "platform/thread_priority.hpp"

namespace bc::platform {
namespace {

struct Seen {
  ThreadPriority before;
  ThreadPriority once;
  ThreadPriority twice;
  ThreadPriority helper;
};

// On a thread of its own: the window's thread stays as it is.
Seen lower_on_a_thread() {
  Seen seen;
  std::thread([&seen] {
    seen.before = current_thread_priority();
    lower_thread_priority();
    seen.once = current_thread_priority();
    lower_thread_priority();
    seen.twice = current_thread_priority();
    std::thread([&seen, starter = seen.twice] {
      set_thread_priority(starter);
      seen.helper = current_thread_priority();
    }).join();
  }).join();
  return seen;
}

TEST(ThreadPriority, LoweredOnceHoweverOftenAskedAndHandedOnAsItIs) {
  const ThreadPriority window = current_thread_priority();
  const Seen seen = lower_on_a_thread();
  EXPECT_EQ(seen.before, window);
  if (seen.once == window) GTEST_SKIP() << "started at the lowest priority: nothing lies below it";
  EXPECT_EQ(seen.twice, seen.once);
  EXPECT_EQ(seen.helper, seen.once);
  EXPECT_EQ(current_thread_priority(), window);
}

}  // namespace
}  // namespace bc::platform
