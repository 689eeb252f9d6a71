// One whole scan of a root, as the window would run it, with its totals; with
// --json, the whole result as one JSON object (--top N: with the N largest files
// and the file types). The timing and memory figures come from run-bench, which
// runs this program.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "scan/scan_job.hpp"
#include "tree/result_json.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scan_bench ROOT [--threads N] [--json [--top N]]\n");
    return 2;
  }
  bc::ScanOptions options;
  options.progress = std::make_shared<bc::ScanProgress>();  // published as for the window
  bool json = false;
  std::optional<std::size_t> top;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--json") == 0) {
      json = true;
    } else if (i + 1 < argc && std::strcmp(argv[i], "--threads") == 0) {
      options.threads = std::strtoul(argv[++i], nullptr, 10);
    } else if (i + 1 < argc && std::strcmp(argv[i], "--top") == 0) {
      top = std::strtoul(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "scan_bench: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  auto [tx, rx] = bc::make_channel<bc::ScanResult>();
  bc::run_scan(argv[1], std::move(tx), options);
  auto got = rx.try_recv();
  if (got.status != bc::RecvStatus::Message) return 1;
  const bc::ScanResult& r = *got.message;
  if (json) {
    std::printf("%s\n", bc::scan_result_json(r, top).c_str());
    return 0;
  }
  std::printf("files=%llu dirs=%llu bytes=%llu children=%zu scan_ms=%s\n", static_cast<unsigned long long>(r.files),
              static_cast<unsigned long long>(r.dirs), static_cast<unsigned long long>(r.total_size), r.children.size(),
              bc::to_string(r.scan_ms).c_str());
  return 0;
}
