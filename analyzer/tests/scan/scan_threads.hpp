#pragma once
// What each thread of a scan job reports about itself as it enters a folder.
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/thread_priority.hpp"
#include "scan/scan_job.hpp"
#include "scan_helpers.hpp"
#include "temp_dir.hpp"

namespace bc::test {

// Walks 24 folders with 4 threads, each entry held a little so every thread
// gets folders of its own; gives what read() said on each thread that walked.
inline std::map<std::thread::id, int> per_scan_thread(const std::function<int()>& read) {
  TempDir t;
  for (int i = 0; i < 24; ++i) make_file(t.path() / ("d" + std::to_string(i)) / "f", 1);
  auto seen = std::make_shared<std::map<std::thread::id, int>>();
  auto guard = std::make_shared<std::mutex>();
  ScanOptions options;
  options.threads = 4;
  options.on_enter = [seen, guard, read](NativeStringView) {
    const int value = read();
    {
      const std::lock_guard lock(*guard);
      (*seen)[std::this_thread::get_id()] = value;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  ScanReceiver rx = spawn_scan(t.path(), options);
  wait_for(rx);
  const std::lock_guard lock(*guard);
  return *seen;
}

// What read() says on a thread lowered once, as a scan job lowers itself.
inline int lowered_once(const std::function<int()>& read) {
  int value = 0;
  std::thread([&value, &read] {
    platform::lower_thread_priority();
    value = read();
  }).join();
  return value;
}

}  // namespace bc::test
