#include <windows.h>

#include <gtest/gtest.h>

#include "scan_threads.hpp"

namespace bc {
namespace {

int thread_priority() { return GetThreadPriority(GetCurrentThread()); }

// A walk on every core must leave the window thread its frames, and no more;
// Windows threads do not inherit their priority, so each walking thread is checked.
TEST(ScanThreads, RunOnceLoweredBelowTheWindow) {
  const int window = thread_priority();
  const int job = test::lowered_once(thread_priority);
  EXPECT_LT(job, window);
  const auto seen = test::per_scan_thread(thread_priority);
  EXPECT_GE(seen.size(), 2u) << "the helpers walked nothing";
  for (const auto& [thread, priority] : seen) EXPECT_EQ(priority, job);
  EXPECT_EQ(thread_priority(), window) << "the caller's own thread is left alone";
}

}  // namespace
}  // namespace bc
