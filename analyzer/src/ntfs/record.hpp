#pragma once
// One file record of the table: its update-sequence fixups, header and attributes.
#include <cstdint>
#include <span>

#include "ntfs/bytes.hpp"
#include "ntfs/layout.hpp"

namespace bc::ntfs {

// Puts back the bytes the update sequence array saved from the end of every
// 512-byte block. False when a block's end does not carry the sequence number
// (a torn or damaged record) or the array does not fit the record.
bool apply_fixups(std::span<std::byte> record);

// True when the record starts with "FILE".
bool has_file_signature(Bytes record);

struct RecordHeader {
  std::uint16_t sequence = 0;
  std::uint16_t flags = 0;
  std::uint16_t first_attribute = 0;
  std::uint32_t bytes_in_use = 0;
  std::uint64_t base_record = 0;  // a reference; 0 for a base record
  std::uint32_t number = 0;       // the record's own number, when the format keeps it
  bool has_number = false;
};

// Throws Inconsistent when the header's offsets do not fit the record.
RecordHeader read_header(Bytes record);

struct Attribute {
  std::uint32_t type = 0;
  std::uint16_t id = 0;
  std::uint16_t flags = 0;
  std::uint8_t name_length = 0;  // UTF-16 units; 0 for the unnamed stream
  bool resident = true;
  Bytes value;  // resident only
  // Non-resident only:
  std::uint64_t lowest_vcn = 0;
  std::uint64_t highest_vcn = 0;
  std::uint64_t allocated_size = 0;
  std::uint64_t data_size = 0;
  std::uint64_t initialized_size = 0;
  // The clusters really in use, in bytes: below allocated_size where a sparse or
  // compressed stream says so.
  std::uint64_t total_allocated = 0;
  Bytes runs;
};

// Reads the attribute at the start of bytes (which ends where the record's used part ends).
Attribute read_attribute(Bytes bytes, std::uint32_t& length);

// Calls f(const Attribute&) for each attribute of a record whose fixups are applied.
template <class F>
void for_each_attribute(Bytes record, const RecordHeader& header, F&& f) {
  const Bytes used = record.first(header.bytes_in_use);
  std::size_t at = header.first_attribute;
  for (;;) {
    if (le32(used, at + attr_header::TYPE) == ATTR_END) return;
    std::uint32_t length = 0;
    const Attribute attribute = read_attribute(used.subspan(at), length);
    f(attribute);
    at += length;
  }
}

}  // namespace bc::ntfs
