#include "ntfs/record.hpp"

#include <algorithm>
#include <cstring>

namespace bc::ntfs {

namespace {
constexpr std::size_t FIXUP_BLOCK = 512;
}

bool apply_fixups(std::span<std::byte> record) {
  if (record.size() < FIXUP_BLOCK || record.size() % FIXUP_BLOCK) return false;
  const Bytes view(record);
  const std::size_t offset = le16(view, 4);
  const std::size_t count = le16(view, 6);
  const std::size_t blocks = record.size() / FIXUP_BLOCK;
  if (count != blocks + 1 || offset % 2 || offset < 0x28 || offset + 2 * count > FIXUP_BLOCK - 2) return false;
  for (std::size_t i = 1; i < count; ++i) {
    std::byte* end = record.data() + i * FIXUP_BLOCK - 2;
    if (std::memcmp(end, record.data() + offset, 2) != 0) return false;
    std::memcpy(end, record.data() + offset + 2 * i, 2);
  }
  return true;
}

bool has_file_signature(Bytes record) { return record.size() >= 4 && std::memcmp(record.data(), "FILE", 4) == 0; }

RecordHeader read_header(Bytes record) {
  RecordHeader h;
  h.sequence = le16(record, 0x10);
  h.first_attribute = le16(record, 0x14);
  h.flags = le16(record, 0x16);
  h.bytes_in_use = le32(record, 0x18);
  h.base_record = le64(record, 0x20);
  if (le16(record, 4) >= 0x30) {
    h.number = le32(record, 0x2C);
    h.has_number = true;
  }
  if (h.bytes_in_use > record.size() || h.first_attribute % 8 || h.first_attribute < 0x2A ||
      h.first_attribute + 4u > h.bytes_in_use)
    throw Inconsistent("file record header does not fit its record");
  return h;
}

Attribute read_attribute(Bytes bytes, std::uint32_t& length) {
  Attribute a;
  a.type = le32(bytes, 0);
  length = le32(bytes, 4);
  if (length < 0x18 || length % 8 || length > bytes.size()) throw Inconsistent("attribute does not fit its record");
  const Bytes whole = bytes.first(length);
  a.resident = le8(whole, 8) == 0;
  a.name_length = le8(whole, 9);
  const std::size_t name_offset = le16(whole, 0x0A);
  if (a.name_length) slice(whole, name_offset, 2u * a.name_length);
  a.flags = le16(whole, 0x0C);
  a.id = le16(whole, 0x0E);
  if (a.resident) {
    a.value = slice(whole, le16(whole, 0x14), le32(whole, 0x10));
  } else {
    a.lowest_vcn = le64(whole, 0x10);
    a.highest_vcn = le64(whole, 0x18);
    a.allocated_size = le64(whole, 0x28);
    a.data_size = le64(whole, 0x30);
    a.initialized_size = le64(whole, 0x38);
    // The sizes are signed on disk: one past 2^63 is damage, not a huge sparse file.
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    if ((a.allocated_size | a.data_size | a.initialized_size) & sign) throw Inconsistent("attribute size past 2^63");
    const std::size_t runs_offset = le16(whole, 0x20);
    if (runs_offset < 0x40 || runs_offset >= length) throw Inconsistent("attribute's run list does not fit");
    a.runs = whole.subspan(runs_offset);
    // Only a packed stream's header is long enough to hold the figure.
    const bool packed = a.flags & (ATTR_FLAG_COMPRESSED | ATTR_FLAG_SPARSE);
    const bool holds_total = packed && runs_offset >= 0x48 && (!a.name_length || name_offset >= 0x48);
    a.total_allocated = holds_total ? std::min(le64(whole, 0x40), a.allocated_size) : a.allocated_size;
  }
  return a;
}

}  // namespace bc::ntfs
