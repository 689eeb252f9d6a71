#pragma once
// Run lists: where the clusters of a non-resident attribute lie on the volume.
#include <cstdint>
#include <vector>

#include "ntfs/bytes.hpp"

namespace bc::ntfs {

struct Run {
  std::uint64_t vcn = 0;     // first cluster within the attribute
  std::uint64_t lcn = 0;     // first cluster on the volume; meaningless when sparse
  std::uint64_t length = 0;  // clusters
  bool sparse = false;
};

// Appends the runs of one extent, which starts at first_vcn and must end right
// before end_vcn. Every real run must lie below total_clusters. Throws Inconsistent.
void decode_runs(Bytes pairs, std::uint64_t first_vcn, std::uint64_t end_vcn, std::uint64_t total_clusters,
                 std::vector<Run>& out);

}  // namespace bc::ntfs
