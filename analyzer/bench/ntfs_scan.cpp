// Sums an NTFS image file or volume (\\.\C: on Windows) from its master file
// table and prints the result as one JSON object (--top N: with the N largest
// files and the file types); a refusal is one line on stderr and exit code 1. The timing and memory figures come from
// ntfs-bench.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "ntfs/volume.hpp"
#include "platform/byte_source.hpp"
#include "tree/result_json.hpp"

int main(int argc, char** argv) {
  std::optional<std::size_t> top;
  if (argc == 4 && std::strcmp(argv[2], "--top") == 0) {
    top = std::strtoul(argv[3], nullptr, 10);
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: ntfs_scan IMAGE_OR_DEVICE [--top N]\n");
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
  const std::string json = bc::scan_result_json(std::get<bc::ScanResult>(read), top);
  std::printf("%s\n", json.c_str());
  return 0;
}
