/*
 * Turns the raw boot sector into a Geometry, checking each figure before another is derived from
 * it. The sector size comes first, then the cluster size, which the record size and the volume's
 * length in clusters depend on. A Geometry that is returned has power-of-two sizes and a table
 * that starts inside the volume.
 */
#include "ntfs/boot.hpp"

#include <cstring>
#include <string>

namespace bc::ntfs {
namespace {

// v & (v - 1) clears the lowest set bit; 0 has none and is ruled out separately.
bool power_of_two(std::uint64_t v) { return v && !(v & (v - 1)); }

}  // namespace

Geometry read_boot_sector(Bytes sector) {
  if (sector.size() < BOOT_SECTOR_SIZE || std::memcmp(sector.data() + boot_sector::OEM_ID, "NTFS    ", 8) != 0)
    throw Inconsistent("no NTFS boot sector");
  if (le16(sector, boot_sector::END_MARK) != boot_sector::END_MARK_VALUE)
    throw Inconsistent("boot sector lacks its end mark");

  Geometry g;
  g.sector_size = le16(sector, boot_sector::BYTES_PER_SECTOR);
  if (!power_of_two(g.sector_size) || g.sector_size < 256 || g.sector_size > 4096)
    throw Inconsistent("boot sector gives a sector size of " + std::to_string(g.sector_size));

  // Above 0x80 the field is a negative shift: large clusters on newer systems.
  const std::uint8_t per_cluster = le8(sector, boot_sector::SECTORS_PER_CLUSTER);
  std::uint64_t sectors_per_cluster = per_cluster;
  if (per_cluster > 0x80) {
    const unsigned shift = 256u - per_cluster;
    // 0xF4 gives a shift of 12: 4096 sectors, or 2 MiB with 512-byte sectors, the largest cluster
    // accepted below. The limit also keeps the shift within 64 bits.
    if (shift > 20) throw Inconsistent("boot sector gives an impossible cluster size");
    sectors_per_cluster = std::uint64_t{1} << shift;
  }
  const std::uint64_t cluster_size = sectors_per_cluster * g.sector_size;
  // Refusing 0 here also protects the division by sectors_per_cluster further down.
  if (!power_of_two(sectors_per_cluster) || cluster_size > (std::uint64_t{1} << 21))
    throw Inconsistent("boot sector gives an impossible cluster size");
  g.cluster_size = static_cast<std::uint32_t>(cluster_size);

  // 0xF6 reads as -10, a record of 1024 bytes. 0 and values below -31 leave record_size at 0,
  // which the check refuses.
  const auto per_record = static_cast<std::int8_t>(le8(sector, boot_sector::CLUSTERS_PER_RECORD));
  std::uint64_t record_size = 0;
  if (per_record > 0) {
    record_size = static_cast<std::uint64_t>(per_record) * g.cluster_size;
  } else if (per_record < 0 && per_record >= -31) {
    record_size = std::uint64_t{1} << -per_record;
  }
  // Fixups protect every 512 bytes, so a record is a whole number of those.
  if (!power_of_two(record_size) || record_size < FIXUP_BLOCK || record_size > 65536)
    throw Inconsistent("boot sector gives a file record size of " + std::to_string(record_size));
  g.record_size = static_cast<std::uint32_t>(record_size);

  g.total_clusters = le64(sector, boot_sector::TOTAL_SECTORS) / sectors_per_cluster;
  // Keeps the volume's size in bytes within 64 bits.
  if (g.total_clusters > UINT64_MAX / g.cluster_size) throw Inconsistent("boot sector gives an impossible volume size");
  g.mft_cluster = le64(sector, boot_sector::TABLE_CLUSTER);
  if (g.mft_cluster == 0 || g.mft_cluster >= g.total_clusters)
    throw Inconsistent("boot sector puts the file table outside the volume");
  return g;
}

}  // namespace bc::ntfs
