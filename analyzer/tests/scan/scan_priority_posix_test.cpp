#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "scan_threads.hpp"

namespace bc {
namespace {

int thread_nice() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))); }

// A walk on every core must leave the window thread its frames, and no more:
// helpers inherit the job's nice value, and lowering them again slowed the
// scan several times over on a busy machine.
TEST(ScanThreads, RunOnceLoweredBelowTheWindow) {
  const int window = thread_nice();
  if (window >= 19) GTEST_SKIP() << "started at the lowest priority: nothing lies below it";
  const int job = test::lowered_once(thread_nice);
  EXPECT_GT(job, window);
  const auto seen = test::per_scan_thread(thread_nice);
  EXPECT_GE(seen.size(), 2u) << "the helpers walked nothing";
  for (const auto& [thread, nice] : seen) EXPECT_EQ(nice, job);
  EXPECT_EQ(thread_nice(), window) << "the caller's own thread is left alone";
}

}  // namespace
}  // namespace bc
