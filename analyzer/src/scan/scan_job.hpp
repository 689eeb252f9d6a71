#pragma once
// Scan jobs: walk a root on a detached thread, send one ScanResult, close.
#include <cstddef>
#include <functional>

#include "scan/channel.hpp"
#include "scan/tree.hpp"

namespace bc {

using ScanSender = Sender<ScanResult>;
using ScanReceiver = Receiver<ScanResult>;

struct ScanOptions {
  std::size_t threads = 0;  // 0: a few per core
  std::function<void(NativeStringView name)> on_enter = nullptr;  // handed to the walk
};

// The job itself: walks root, sends exactly one result, then drops the sender.
// It stops walking early when nobody is left to receive.
void run_scan(const Path& root, ScanSender sender, ScanOptions options = {});

// Starts run_scan on a new detached thread and returns the receiving end at once.
ScanReceiver spawn_scan(const Path& root, ScanOptions options = {});

}  // namespace bc
