// Sums an NTFS image file or volume (\\.\C: on Windows) from its master file
// table and prints the result as one JSON object; a refusal is one line on
// stderr and exit code 1. The timing and memory figures come from ntfs-bench.
#include <cstdio>
#include <string>
#include <variant>

#include "ntfs/volume.hpp"
#include "platform/byte_source.hpp"
#include "tree/result_json.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ntfs_scan IMAGE_OR_DEVICE\n");
    return 2;
  }
  const bc::Path source = argv[1];
  auto volume = bc::platform::open_byte_source(source);
  if (!volume) {
    std::fprintf(stderr, "ntfs_scan: cannot open %s\n", argv[1]);
    return 1;
  }
  // Only the children's names are printed, so their paths may hang off the source's.
  auto read = bc::ntfs::read_volume(*volume, source);
  if (const auto* refusal = std::get_if<bc::ntfs::Refusal>(&read)) {
    std::fprintf(stderr, "ntfs_scan: %s\n", refusal->reason.c_str());
    return 1;
  }
  const std::string json = bc::scan_result_json(std::get<bc::ScanResult>(read));
  std::printf("%s\n", json.c_str());
  return 0;
}
