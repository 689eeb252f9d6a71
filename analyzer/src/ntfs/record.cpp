/*
 * Decodes one file record held in memory. apply_fixups must come first, because it restores the
 * block ends that the other reads may touch; read_header then gives the bounds within which
 * for_each_attribute steps, calling read_attribute for each attribute. The spans in an Attribute
 * point into the record's buffer, so that buffer must outlive them. apply_fixups answers damage
 * with false, read_header and read_attribute by throwing Inconsistent.
 */
#include "ntfs/record.hpp"

#include <algorithm>
#include <cstring>

namespace bc::ntfs {

bool apply_fixups(std::span<std::byte> record) {
  if (record.size() < FIXUP_BLOCK || record.size() % FIXUP_BLOCK) return false;
  const Bytes view(record);
  const std::size_t offset = le16(view, record_header::FIXUP_OFFSET);
  const std::size_t count = le16(view, record_header::FIXUP_COUNT);
  const std::size_t blocks = record.size() / FIXUP_BLOCK;
  // A 1024-byte record has two blocks, so count must be 3 and the array takes 6 bytes. It has to
  // end before the first block's last two bytes, which the loop overwrites.
  if (count != blocks + 1 || offset % 2 || offset < record_header::SHORT_SIZE || offset + 2 * count > FIXUP_BLOCK - 2)
    return false;
  for (std::size_t i = 1; i < count; ++i) {
    std::byte* end = record.data() + i * FIXUP_BLOCK - 2;
    // Earlier blocks are already restored when a later one fails, so a false result can leave the
    // record partly changed.
    if (std::memcmp(end, record.data() + offset, 2) != 0) return false;
    std::memcpy(end, record.data() + offset + 2 * i, 2);
  }
  return true;
}

bool has_file_signature(Bytes record) {
  return record.size() >= record_header::SIGNATURE + 4 &&
         std::memcmp(record.data() + record_header::SIGNATURE, "FILE", 4) == 0;
}

RecordHeader read_header(Bytes record) {
  RecordHeader h;
  h.sequence = le16(record, record_header::SEQUENCE);
  h.first_attribute = le16(record, record_header::FIRST_ATTRIBUTE);
  h.flags = le16(record, record_header::FLAGS);
  h.bytes_in_use = le32(record, record_header::BYTES_IN_USE);
  h.base_record = le64(record, record_header::BASE_RECORD);
  // The number ends at 0x30; an array that starts earlier may occupy those bytes instead.
  if (le16(record, record_header::FIXUP_OFFSET) >= record_header::LONG_SIZE) {
    h.number = le32(record, record_header::NUMBER);
    h.has_number = true;
  }
  // The update sequence array lies between the header and the attributes, and holds
  // at least its sequence number.
  if (h.bytes_in_use > record.size() || h.first_attribute % 8 || h.first_attribute < record_header::SHORT_SIZE + 2 ||
      h.first_attribute + 4u > h.bytes_in_use)
    throw Inconsistent("file record header does not fit its record");
  return h;
}

Attribute read_attribute(Bytes bytes, std::uint32_t& length) {
  Attribute a;
  a.type = le32(bytes, attr_header::TYPE);
  length = le32(bytes, attr_header::LENGTH);
  // The minimum length also keeps for_each_attribute moving, since it steps by length and would
  // never finish on 0.
  if (length < resident_header::SIZE || length % 8 || length > bytes.size())
    throw Inconsistent("attribute does not fit its record");
  // Later offsets are checked against this attribute alone, so a damaged one cannot reach into the
  // next.
  const Bytes whole = bytes.first(length);
  a.resident = le8(whole, attr_header::NON_RESIDENT) == 0;
  a.name_length = le8(whole, attr_header::NAME_LENGTH);
  const std::size_t name_offset = le16(whole, attr_header::NAME_OFFSET);
  // Called only for its bounds check; the name itself is not kept.
  if (a.name_length) slice(whole, name_offset, 2u * a.name_length);
  a.flags = le16(whole, attr_header::FLAGS);
  a.id = le16(whole, attr_header::ID);
  if (a.resident) {
    a.value = slice(whole, le16(whole, resident_header::VALUE_OFFSET), le32(whole, resident_header::VALUE_LENGTH));
  } else {
    a.lowest_vcn = le64(whole, non_resident_header::LOWEST_VCN);
    a.highest_vcn = le64(whole, non_resident_header::HIGHEST_VCN);
    a.allocated_size = le64(whole, non_resident_header::ALLOCATED_SIZE);
    a.data_size = le64(whole, non_resident_header::DATA_SIZE);
    a.initialized_size = le64(whole, non_resident_header::INITIALIZED_SIZE);
    // The sizes are signed on disk: one past 2^63 is damage, not a huge sparse file.
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    // Joining the three sizes with OR tests their top bits at once.
    if ((a.allocated_size | a.data_size | a.initialized_size) & sign) throw Inconsistent("attribute size past 2^63");
    const std::size_t runs_offset = le16(whole, non_resident_header::RUNS_OFFSET);
    // Equality is refused too, so runs holds at least one byte.
    if (runs_offset < non_resident_header::SIZE || runs_offset >= length)
      throw Inconsistent("attribute's run list does not fit");
    a.runs = whole.subspan(runs_offset);
    // Only a packed stream's header is long enough to hold the figure.
    const bool packed = a.flags & (ATTR_FLAG_COMPRESSED | ATTR_FLAG_SPARSE);
    // A name can lie before the runs, so it too must start late enough to leave the extra field
    // free.
    const bool holds_total = packed && runs_offset >= non_resident_header::PACKED_SIZE &&
                             (!a.name_length || name_offset >= non_resident_header::PACKED_SIZE);
    // The minimum keeps a damaged figure from exceeding the allocated size.
    a.total_allocated =
        holds_total ? std::min(le64(whole, non_resident_header::TOTAL_ALLOCATED), a.allocated_size) : a.allocated_size;
  }
  return a;
}

}  // namespace bc::ntfs
