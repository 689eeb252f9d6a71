// Writes the seed volumes of the file-table fuzzer into the folder given: small
// enough to mutate, yet holding folders, hard links, an extension record, a link
// and a table in pieces; names that would lead off the drive; and the damaged
// volumes that once made the reader hang.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ntfs_synthetic.hpp"

namespace {

using namespace bc::test;

SynthVolume small_volume(std::uint32_t cluster, std::uint32_t record, std::uint32_t pieces) {
  SynthVolume v;
  v.cluster_size = cluster;
  v.record_size = record;
  v.table_pieces = pieces;
  v.table_start = 1024;
  v.spare_records = 2;
  auto& r = v.records;
  r[24].names = {{5, "docs"}};
  r[24].dir = true;
  r[25].names = {{24, "a.txt"}, {24, "A~1.TXT", 2}, {5, "hard"}};
  r[25].size = 1000;
  r[26].names = {{5, "spilled"}};
  r[26].size = 40;
  r[26].extension = 27;
  r[28].names = {{5, "junction"}};
  r[28].dir = true;
  r[28].reparse_tag = 0xA0000003;
  r[29].names = {{28, "hidden"}};
  r[29].size = 7;
  return v;
}

// Names no folder can hold, right in the root and below it: as children or as
// steps of a largest file's path they would lead off the drive.
SynthVolume names_off_the_drive() {
  SynthVolume v = small_volume(512, 512, 1);
  const std::string odd[] = {"..", ".", "x/y", "\\", "D:evil", "C:", std::string("cut\0short", 9)};
  std::uint64_t n = 40;
  for (const std::string& name : odd) {
    v.records[n].names = {{5, name}};
    v.records[n].dir = true;
    v.records[n + 1].names = {{n, "inside.bin"}};
    v.records[n + 1].size = 5000;
    v.records[n + 2].names = {{24, name}};
    v.records[n + 2].size = 3000;
    v.records[n + 3].names = {{5, name}};
    v.records[n + 3].size = 2000;
    n += 4;
  }
  return v;
}

// A hole spanning 2^64 bytes of 512-byte clusters, for a value of a few bytes:
// once a reader stepped through such a hole for ever.
SynthVolume with_wrapping_hole(void (*place)(SynthVolume&, const SynthRuns&)) {
  SynthVolume v = small_volume(512, 512, 1);
  place(v, {{-1, std::uint64_t{1} << 55}});
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ntfs_seed <folder>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const struct {
    const char* name;
    SynthVolume volume;
  } seeds[] = {
      {"small_records", small_volume(512, 512, 1)},
      {"table_in_pieces", small_volume(512, 1024, 3)},
      {"names_off_the_drive", names_off_the_drive()},
      {"reparse_point_in_a_wrapping_hole",
       with_wrapping_hole([](SynthVolume& v, const SynthRuns& hole) { v.records[28].reparse_runs = hole; })},
      {"attribute_list_in_a_wrapping_hole",
       with_wrapping_hole([](SynthVolume& v, const SynthRuns& hole) { v.records[26].list_runs = hole; })},
      {"table_bitmap_in_a_wrapping_hole",
       with_wrapping_hole([](SynthVolume& v, const SynthRuns& hole) { v.bitmap_runs = hole; })},
  };
  for (const auto& seed : seeds) {
    const auto bytes = build_ntfs_image(seed.volume);
    std::ofstream(dir / seed.name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return 0;
}
