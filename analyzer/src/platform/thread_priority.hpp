#pragma once
// Scan threads give way to the window: a walk that keeps every core busy would
// otherwise leave the window thread (and the renderer's) waiting for the CPU, so
// the window stayed black at start and its progress came in jerks. They give way
// by one small step only: each step further slows the scan several times over
// once other programs want the CPU too.

namespace bc::platform {

// What a thread runs at: a nice value on POSIX, a priority level on Windows.
struct ThreadPriority {
  int level = 0;
  friend bool operator==(ThreadPriority, ThreadPriority) = default;
};

ThreadPriority current_thread_priority();
// Threads started by a lowered one call this with their starter's priority:
// Windows does not hand it on, and lowering again would lower them twice.
void set_thread_priority(ThreadPriority priority);

// The calling thread runs one step below the process's main thread (the window)
// from now on, however often it is called.
void lower_thread_priority();

}  // namespace bc::platform
