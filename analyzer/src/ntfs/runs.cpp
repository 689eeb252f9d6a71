/*
 * Unpacks one extent's byte pairs of length and relative offset into runs with absolute cluster
 * numbers, checking each run against the attribute's cluster range and the volume's size before
 * appending it.
 */
#include "ntfs/runs.hpp"

namespace bc::ntfs {
namespace {

std::int64_t signed_le(Bytes b, std::size_t at, std::size_t width) {
  const std::uint64_t raw = read_le(b, at, width);
  if (width == 8) return static_cast<std::int64_t>(raw);
  const std::uint64_t sign = std::uint64_t{1} << (8 * width - 1);
  // Flipping the sign bit and then subtracting it extends the sign: at width 1, 0xFF becomes 0x7F,
  // less 0x80 is -1, while 0x05 stays 5.
  return static_cast<std::int64_t>((raw ^ sign) - sign);
}

}  // namespace

void decode_runs(Bytes pairs, std::uint64_t first_vcn, std::uint64_t end_vcn, std::uint64_t total_clusters,
                 std::vector<Run>& out) {
  std::uint64_t vcn = first_vcn;
  std::int64_t lcn = 0;  // each extent's offsets start again from zero
  std::size_t at = 0;
  for (;;) {
    const std::uint8_t header = le8(pairs, at);
    if (header == 0) break;
    const std::size_t length_width = header & 0x0F;
    const std::size_t offset_width = header >> 4;
    if (length_width == 0 || length_width > 8 || offset_width > 8) throw Inconsistent("malformed run list");
    const std::int64_t length = signed_le(pairs, at + 1, length_width);
    // vcn never passes end_vcn, so the subtraction cannot wrap as long as first_vcn is not above
    // end_vcn.
    if (length <= 0 || static_cast<std::uint64_t>(length) > end_vcn - vcn)
      throw Inconsistent("run list is longer than its attribute");
    Run run{vcn, 0, static_cast<std::uint64_t>(length), offset_width == 0};
    if (!run.sparse) {
      const std::int64_t delta = signed_le(pairs, at + 1 + length_width, offset_width);
      // lcn is never negative here, so only a positive delta can overflow; a negative one steps
      // back, as 100 and -30 give 70.
      if ((delta > 0 && lcn > INT64_MAX - delta) || lcn + delta < 0)
        throw Inconsistent("run list points before the volume");
      lcn += delta;
      run.lcn = static_cast<std::uint64_t>(lcn);
      if (run.lcn >= total_clusters || run.length > total_clusters - run.lcn)
        throw Inconsistent("run list points past the end of the volume");
    }
    out.push_back(run);
    vcn += run.length;
    at += 1 + length_width + offset_width;
  }
  if (vcn != end_vcn) throw Inconsistent("run list is shorter than its attribute");
}

}  // namespace bc::ntfs
