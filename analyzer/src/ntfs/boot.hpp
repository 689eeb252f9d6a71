#pragma once
// The NTFS boot sector: where the file table lies and how large its pieces are.
#include <cstdint>

#include "ntfs/bytes.hpp"
#include "ntfs/layout.hpp"

namespace bc::ntfs {

inline constexpr std::size_t BOOT_SECTOR_SIZE = 512;

struct Geometry {
  std::uint32_t sector_size = 0;
  std::uint32_t cluster_size = 0;
  std::uint32_t record_size = 0;  // one file record of the table
  std::uint64_t total_clusters = 0;
  std::uint64_t mft_cluster = 0;  // first cluster of the table
};

// Throws Inconsistent when the sector is no NTFS boot sector or its sizes make no sense.
Geometry read_boot_sector(Bytes sector);

}  // namespace bc::ntfs
