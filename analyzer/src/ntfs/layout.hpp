#pragma once
// Where the fields of NTFS's on-disk structures lie, in bytes from the start of
// their structure, and the values the reader looks for in them. Every field is
// little-endian; the width follows each offset.
#include <cstddef>
#include <cstdint>

namespace bc::ntfs {

// The update sequence array protects the last two bytes of every block this long.
inline constexpr std::size_t FIXUP_BLOCK = 512;

namespace boot_sector {
inline constexpr std::size_t OEM_ID = 0x03;               // 8: "NTFS    "
inline constexpr std::size_t BYTES_PER_SECTOR = 0x0B;     // 2
inline constexpr std::size_t SECTORS_PER_CLUSTER = 0x0D;  // 1; above 0x80, 256 minus a shift
inline constexpr std::size_t TOTAL_SECTORS = 0x28;        // 8
inline constexpr std::size_t TABLE_CLUSTER = 0x30;        // 8: the file table's first cluster
inline constexpr std::size_t CLUSTERS_PER_RECORD = 0x40;  // 1, signed; negative: a record is 2^-n bytes
inline constexpr std::size_t END_MARK = 0x1FE;            // 2
inline constexpr std::uint16_t END_MARK_VALUE = 0xAA55;
}  // namespace boot_sector

namespace record_header {
inline constexpr std::size_t SIGNATURE = 0x00;        // 4: "FILE"
inline constexpr std::size_t FIXUP_OFFSET = 0x04;     // 2: where the update sequence array lies
inline constexpr std::size_t FIXUP_COUNT = 0x06;      // 2: its entries, the sequence number included
inline constexpr std::size_t SEQUENCE = 0x10;         // 2
inline constexpr std::size_t LINK_COUNT = 0x12;       // 2
inline constexpr std::size_t FIRST_ATTRIBUTE = 0x14;  // 2
inline constexpr std::size_t FLAGS = 0x16;            // 2
inline constexpr std::size_t BYTES_IN_USE = 0x18;     // 4
inline constexpr std::size_t BYTES_ALLOCATED = 0x1C;  // 4
inline constexpr std::size_t BASE_RECORD = 0x20;      // 8: a reference; 0 in a base record
inline constexpr std::size_t NUMBER = 0x2C;           // 4: only in a header of LONG_SIZE
// The older header ends before the record's own number, the newer one after it;
// the update sequence array follows either.
inline constexpr std::size_t SHORT_SIZE = 0x28;
inline constexpr std::size_t LONG_SIZE = 0x30;
}  // namespace record_header

inline constexpr std::uint16_t RECORD_IN_USE = 0x01;
inline constexpr std::uint16_t RECORD_IS_DIRECTORY = 0x02;

// The part every attribute starts with.
namespace attr_header {
inline constexpr std::size_t TYPE = 0x00;          // 4
inline constexpr std::size_t LENGTH = 0x04;        // 4: the whole attribute, a multiple of 8
inline constexpr std::size_t NON_RESIDENT = 0x08;  // 1
inline constexpr std::size_t NAME_LENGTH = 0x09;   // 1, in UTF-16 units
inline constexpr std::size_t NAME_OFFSET = 0x0A;   // 2
inline constexpr std::size_t FLAGS = 0x0C;         // 2
inline constexpr std::size_t ID = 0x0E;            // 2
}  // namespace attr_header

namespace resident_header {
inline constexpr std::size_t VALUE_LENGTH = 0x10;  // 4
inline constexpr std::size_t VALUE_OFFSET = 0x14;  // 2
inline constexpr std::size_t SIZE = 0x18;
}  // namespace resident_header

namespace non_resident_header {
inline constexpr std::size_t LOWEST_VCN = 0x10;        // 8
inline constexpr std::size_t HIGHEST_VCN = 0x18;       // 8
inline constexpr std::size_t RUNS_OFFSET = 0x20;       // 2
inline constexpr std::size_t ALLOCATED_SIZE = 0x28;    // 8
inline constexpr std::size_t DATA_SIZE = 0x30;         // 8
inline constexpr std::size_t INITIALIZED_SIZE = 0x38;  // 8
inline constexpr std::size_t SIZE = 0x40;
// A compressed or sparse stream's header is longer by the clusters really in use.
inline constexpr std::size_t TOTAL_ALLOCATED = 0x40;  // 8
inline constexpr std::size_t PACKED_SIZE = 0x48;
}  // namespace non_resident_header

inline constexpr std::uint32_t ATTR_STANDARD_INFORMATION = 0x10;
inline constexpr std::uint32_t ATTR_ATTRIBUTE_LIST = 0x20;
inline constexpr std::uint32_t ATTR_FILE_NAME = 0x30;
inline constexpr std::uint32_t ATTR_DATA = 0x80;
inline constexpr std::uint32_t ATTR_BITMAP = 0xB0;
inline constexpr std::uint32_t ATTR_REPARSE_POINT = 0xC0;
inline constexpr std::uint32_t ATTR_END = 0xFFFFFFFF;

inline constexpr std::uint16_t ATTR_FLAG_COMPRESSED = 0x0001;
inline constexpr std::uint16_t ATTR_FLAG_SPARSE = 0x8000;

// The value of a $FILE_NAME attribute.
namespace file_name_value {
inline constexpr std::size_t PARENT = 0x00;       // 8: a reference
inline constexpr std::size_t ATTRIBUTES = 0x38;   // 4: the file's attribute flags
inline constexpr std::size_t NAME_LENGTH = 0x40;  // 1, in UTF-16 units
inline constexpr std::size_t NAMESPACE = 0x41;    // 1
inline constexpr std::size_t NAME = 0x42;
}  // namespace file_name_value

inline constexpr std::uint8_t NAMESPACE_POSIX = 0;
inline constexpr std::uint8_t NAMESPACE_WIN32 = 1;
inline constexpr std::uint8_t NAMESPACE_DOS = 2;  // the 8.3 form of a name given again
inline constexpr std::uint8_t NAMESPACE_WIN32_AND_DOS = 3;

// One entry of an $ATTRIBUTE_LIST value.
namespace list_entry {
inline constexpr std::size_t TYPE = 0x00;          // 4
inline constexpr std::size_t LENGTH = 0x04;        // 2: the whole entry
inline constexpr std::size_t REFERENCE = 0x10;     // 8: the record holding the attribute
inline constexpr std::size_t ATTRIBUTE_ID = 0x18;  // 2
inline constexpr std::size_t MIN_SIZE = 0x1A;      // without a name
}  // namespace list_entry

// The value of a $REPARSE_POINT attribute.
namespace reparse_value {
inline constexpr std::size_t TAG = 0x00;          // 4
inline constexpr std::size_t DATA_LENGTH = 0x04;  // 2
}  // namespace reparse_value

}  // namespace bc::ntfs
