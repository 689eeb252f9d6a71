/*
 * Refuses every volume with a fixed reason, leaving its arguments untouched.
 */
#include "scan/ntfs_volume.hpp"

namespace bc {

std::variant<ScanResult, NtfsRefusal> read_ntfs_volume(platform::ByteSource&, const Path&, ScanProgress*) {
  return NtfsRefusal{"reader not built"};
}

}  // namespace bc
