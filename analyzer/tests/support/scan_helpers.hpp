#pragma once
#include <chrono>
#include <string>
#include <thread>

#include "result_helpers.hpp"
#include "scan/scan_job.hpp"

namespace bc::test {

// Runs one job on this thread and takes its single message.
inline ScanResult scan_now(const Path& root, std::size_t threads = 1) {
  auto [tx, rx] = make_channel<ScanResult>();
  run_scan(root, std::move(tx), ScanOptions{threads});
  auto got = rx.try_recv();
  if (got.status != RecvStatus::Message) throw std::runtime_error("scan sent nothing");
  if (rx.try_recv().status != RecvStatus::Closed) throw std::runtime_error("queue still open after the result");
  return std::move(*got.message);
}

// Runs one folder scan, as the window opens or refreshes a folder of its tree.
inline ScanResult folder_scan_now(const Path& root) {
  ScanOptions options;
  options.threads = 1;
  options.folder_scan = true;
  auto [tx, rx] = make_channel<ScanResult>();
  run_scan(root, std::move(tx), std::move(options));
  auto got = rx.try_recv();
  if (got.status != RecvStatus::Message) throw std::runtime_error("scan sent nothing");
  return std::move(*got.message);
}

// Polls like the window does until the job delivers or closes.
inline Received<ScanResult> wait_for(ScanReceiver& rx, std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    auto got = rx.try_recv();
    if (got.status != RecvStatus::Empty || std::chrono::steady_clock::now() > deadline) return got;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace bc::test
