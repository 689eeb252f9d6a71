#pragma once
// Scan threads give way to the window: a walk that keeps every core busy would
// otherwise leave the window thread (and the renderer's) waiting for the CPU, so
// the window stayed black at start and its progress came in jerks.

namespace bc::platform {

// The calling thread runs below normal priority from now on: it takes the CPU
// only when threads of normal priority leave it. Threads it starts afterwards
// inherit that on POSIX only; on Windows each thread must call it itself.
void lower_thread_priority();

}  // namespace bc::platform
