// One whole scan of a root, as the window would run it, with its totals.
// The timing and memory figures come from run-bench, which runs this program.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "scan/scan_job.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scan_bench ROOT [--threads N]\n");
    return 2;
  }
  bc::ScanOptions options;
  options.progress = std::make_shared<bc::ScanProgress>();  // published as for the window
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--threads") == 0) options.threads = std::strtoul(argv[++i], nullptr, 10);
  }
  auto [tx, rx] = bc::make_channel<bc::ScanResult>();
  bc::run_scan(argv[1], std::move(tx), options);
  auto got = rx.try_recv();
  if (got.status != bc::RecvStatus::Message) return 1;
  const bc::ScanResult& r = *got.message;
  std::printf("files=%llu dirs=%llu bytes=%llu children=%zu scan_ms=%s\n", static_cast<unsigned long long>(r.files),
              static_cast<unsigned long long>(r.dirs), static_cast<unsigned long long>(r.total_size), r.children.size(),
              bc::to_string(r.scan_ms).c_str());
  return 0;
}
