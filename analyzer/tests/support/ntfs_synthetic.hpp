/*
 * Turns a SynthVolume into the bytes of a whole volume. build_ntfs_image adds the system records,
 * sizes the table from the highest record number, fixes where the runs lie and only then writes
 * records, since record 0 must describe those runs. Each record becomes a list of Attr made by
 * resident or non_resident, which write_record packs behind a header and hands to a callback that
 * finds its place in the table. Fields are written with put, which grows the buffer as needed, so
 * gaps read as zeros.
 */
#pragma once
// Small NTFS volumes written from a list of records, for cases a real formatter
// cannot be made to produce: any cluster and record size, records in any order,
// chosen sequence numbers, extension records, loops.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ntfs/layout.hpp"
#include "platform/byte_source.hpp"
#include "support/memory_source.hpp"

namespace bc::test {

// Runs of a non-resident attribute: (first cluster, or -1 for a hole; clusters).
using SynthRuns = std::vector<std::pair<std::int64_t, std::uint64_t>>;

struct SynthName {
  std::uint64_t parent = 5;
  std::string name;  // ASCII or UTF-8 of the BMP; written as UTF-16
  std::uint8_t name_space = ntfs::NAMESPACE_WIN32;
  int parent_sequence = -1;  // -1: the parent record's own
};

struct SynthRecord {
  std::vector<SynthName> names;
  bool dir = false;
  bool in_use = true;
  std::uint16_t sequence = 1;
  std::uint64_t size = 0;         // of the unnamed data stream
  std::uint64_t stream_size = 0;  // of a named stream, 0 for none
  std::uint32_t reparse_tag = 0;  // 0: no reparse point
  // Zero means none, so record 0 cannot serve as an extension. The extension record takes this
  // record's sequence number and in-use state; its number must not also be a key of records, as
  // both would be written to the same slot.
  std::uint64_t extension = 0;    // when set, names and data move to this record through an attribute list
  // When set, the reparse point or attribute list is non-resident in these runs,
  // which the writer leaves as they are (holes read as zeros).
  SynthRuns reparse_runs;
  SynthRuns list_runs;
};

struct SynthVolume {
  std::uint32_t sector_size = 512;
  std::uint32_t cluster_size = 4096;
  std::uint32_t record_size = 1024;
  // Clamped to between 1 and the number of clusters in the table.
  std::uint32_t table_pieces = 1;                // runs the table is split into
  std::uint64_t spare_records = 8;               // unused records at the end of the table
  // Rounded up to a whole cluster: 8192 with 4096-byte clusters puts the table at cluster 2. It
  // must not be 0, or the table would overlay the boot sector.
  std::uint64_t table_start = 8192;              // bytes before the table, boot sector included
  // Keys 0 to 11 are replaced by the system records.
  std::map<std::uint64_t, SynthRecord> records;  // user records, numbered from 24
  // Damage: the runs the table's bitmap is said to lie in, and runs appended to the table's own.
  SynthRuns bitmap_runs;
  // These only lengthen the run list in record 0: the stated data size stays the same and no
  // record is written into them.
  SynthRuns table_tail_runs;
};

namespace synth_detail {

// Writes the low width bytes of v, lowest first, so 0x1234 with width 2 gives 34 12. The width
// must be at most 8; a buffer that is already long enough keeps its length.
inline void put(std::vector<std::byte>& b, std::size_t at, std::uint64_t v, std::size_t width) {
  if (b.size() < at + width) b.resize(at + width);
  for (std::size_t i = 0; i < width; ++i) b[at + i] = static_cast<std::byte>(v >> (8 * i));
}

// Expects well-formed UTF-8 of at most three bytes a character, as no surrogate pairs are made.
// For D0 9F the result is (0x10 << 6) | 0x1F = 0x041F.
inline std::u16string utf16(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += c;
      i += 1;
    } else if (c < 0xE0) {
      out += static_cast<char16_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
      i += 2;
    } else {
      out += static_cast<char16_t>(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
      i += 3;
    }
  }
  return out;
}

inline std::size_t align8(std::size_t v) { return (v + 7) & ~std::size_t{7}; }

// The type is kept apart from the bytes because sorting and attribute list entries need it.
struct Attr {
  std::uint32_t type;
  std::vector<std::byte> bytes;  // whole attribute, length filled in
};

// Lays out header, name and value, with the value and the total length on multiples of 8.
// VALUE_LENGTH keeps the unpadded size, while LENGTH is filled in last because it includes the
// padding.
inline Attr resident(std::uint32_t type, const std::vector<std::byte>& value, std::uint16_t id,
                     const std::u16string& name = {}) {
  using namespace ntfs::attr_header;
  Attr a{type, {}};
  const std::size_t name_at = ntfs::resident_header::SIZE;
  const std::size_t value_at = align8(name_at + 2 * name.size());
  put(a.bytes, TYPE, type, 4);
  put(a.bytes, NON_RESIDENT, 0, 1);
  put(a.bytes, NAME_LENGTH, name.size(), 1);
  put(a.bytes, NAME_OFFSET, name_at, 2);
  put(a.bytes, ID, id, 2);
  put(a.bytes, ntfs::resident_header::VALUE_LENGTH, value.size(), 4);
  put(a.bytes, ntfs::resident_header::VALUE_OFFSET, value_at, 2);
  for (std::size_t i = 0; i < name.size(); ++i) put(a.bytes, name_at + 2 * i, name[i], 2);
  a.bytes.resize(value_at);
  a.bytes.insert(a.bytes.end(), value.begin(), value.end());
  a.bytes.resize(align8(a.bytes.size()));
  put(a.bytes, LENGTH, a.bytes.size(), 4);
  return a;
}

// The runs must cover at least one cluster, as the highest VCN is their sum less one. Only the
// description is built here; the clusters it points to are not touched.
inline Attr non_resident(std::uint32_t type, std::uint64_t size, std::uint32_t cluster, const SynthRuns& runs,
                         std::uint16_t id, const std::u16string& name = {}) {
  using namespace ntfs::attr_header;
  using namespace ntfs::non_resident_header;
  Attr a{type, {}};
  std::uint64_t clusters = 0;
  bool sparse = false;
  std::vector<std::byte> pairs;
  // Runs are stored as distances from the previous real run, and holes leave this unchanged:
  // starts 2, hole, 8 are written as 2, none, 6.
  std::int64_t last = 0;
  for (const auto& [lcn, length] : runs) {
    clusters += length;
    const std::size_t at = pairs.size();
    // The header byte at the front gives the field widths: low half for the length, high half for
    // the distance. Using 8 bytes for both costs space but lets any distance fit, a backward one
    // included, as a two's complement value. A hole has a length only, hence 0x08.
    put(pairs, at + 1, length, 8);
    if (lcn < 0) {
      sparse = true;
      put(pairs, at, 0x08, 1);
    } else {
      put(pairs, at + 9, static_cast<std::uint64_t>(lcn - last), 8);
      put(pairs, at, 0x88, 1);
      last = lcn;
    }
  }
  // A zero header byte ends the run list.
  pairs.push_back(std::byte{0});
  const std::size_t name_at = ntfs::non_resident_header::SIZE;
  const std::size_t runs_at = align8(name_at + 2 * name.size());
  put(a.bytes, TYPE, type, 4);
  put(a.bytes, NON_RESIDENT, 1, 1);
  put(a.bytes, NAME_LENGTH, name.size(), 1);
  put(a.bytes, NAME_OFFSET, name_at, 2);
  put(a.bytes, FLAGS, sparse ? ntfs::ATTR_FLAG_SPARSE : 0, 2);
  put(a.bytes, ID, id, 2);
  put(a.bytes, LOWEST_VCN, 0, 8);
  put(a.bytes, HIGHEST_VCN, clusters - 1, 8);
  put(a.bytes, RUNS_OFFSET, runs_at, 2);
  put(a.bytes, ALLOCATED_SIZE, clusters * cluster, 8);
  put(a.bytes, DATA_SIZE, size, 8);
  // A single hole anywhere makes this 0 for the whole stream, and bytes past the initialized size
  // read as zeros.
  put(a.bytes, INITIALIZED_SIZE, sparse ? 0 : size, 8);
  for (std::size_t i = 0; i < name.size(); ++i) put(a.bytes, name_at + 2 * i, name[i], 2);
  a.bytes.resize(runs_at);
  a.bytes.insert(a.bytes.end(), pairs.begin(), pairs.end());
  a.bytes.resize(align8(a.bytes.size()));
  put(a.bytes, LENGTH, a.bytes.size(), 4);
  return a;
}

// Times and sizes in the value stay zero. The length counts UTF-16 units, not the bytes of the
// source string.
inline std::vector<std::byte> file_name_bytes(std::uint64_t parent_ref, const SynthName& n, bool dir) {
  using namespace ntfs::file_name_value;
  // Windows marks a folder's name as one with an index, a file's as to be archived.
  constexpr std::uint32_t INDEXED = 0x10000000;
  constexpr std::uint32_t ARCHIVE = 0x20;
  const std::u16string name = utf16(n.name);
  std::vector<std::byte> v;
  put(v, PARENT, parent_ref, 8);
  put(v, ATTRIBUTES, dir ? INDEXED : ARCHIVE, 4);
  put(v, NAME_LENGTH, name.size(), 1);
  put(v, NAMESPACE, n.name_space, 1);
  for (std::size_t i = 0; i < name.size(); ++i) put(v, NAME + 2 * i, name[i], 2);
  return v;
}

// Builds a record with its update sequence array applied; place puts its bytes into the image.
template <class Place>
void write_record(Place&& place, std::uint32_t record_size, std::uint64_t number, std::uint16_t sequence,
                  std::uint16_t flags, std::uint64_t base_ref, const std::vector<Attr>& attrs) {
  using namespace ntfs::record_header;
  std::vector<std::byte> r(record_size);
  // One slot for the update sequence number and one for each block: a 1024-byte record with
  // 512-byte blocks needs 3.
  const std::size_t usa_count = record_size / ntfs::FIXUP_BLOCK + 1;
  const std::size_t usa = LONG_SIZE;
  std::memcpy(r.data() + SIGNATURE, "FILE", 4);
  put(r, FIXUP_OFFSET, usa, 2);
  put(r, FIXUP_COUNT, usa_count, 2);
  put(r, SEQUENCE, sequence, 2);
  put(r, LINK_COUNT, 1, 2);
  const std::size_t first = align8(usa + 2 * usa_count);
  put(r, FIRST_ATTRIBUTE, first, 2);
  put(r, FLAGS, flags, 2);
  put(r, BYTES_ALLOCATED, record_size, 4);
  put(r, BASE_RECORD, base_ref, 8);
  put(r, NUMBER, number, 4);
  // The attributes and 8 bytes for the end mark must fit in what is left of record_size, so a
  // record with many long names needs a larger one.
  std::size_t pos = first;
  for (const Attr& a : attrs) {
    std::memcpy(r.data() + pos, a.bytes.data(), a.bytes.size());
    pos += a.bytes.size();
  }
  put(r, pos, ntfs::ATTR_END, 4);
  put(r, BYTES_IN_USE, pos + 8, 4);
  r.resize(record_size);
  // This has to come after all other fields are set: the last two bytes of each block move into
  // the array and the sequence number takes their place, so a later write there would be lost when
  // a reader restores them. With 512-byte blocks the swapped pairs start at 510 and 1022.
  const std::uint16_t usn = 1;
  put(r, usa, usn, 2);
  for (std::size_t i = 1; i < usa_count; ++i) {
    const std::size_t end = i * ntfs::FIXUP_BLOCK - 2;
    r[usa + 2 * i] = r[end];
    r[usa + 2 * i + 1] = r[end + 1];
    put(r, end, usn, 2);
  }
  place(number, r);
}

}  // namespace synth_detail

// The volume's bytes: boot sector, the table (in table_pieces runs with a free
// cluster between), its bitmap; data streams are holes, so nothing else is stored.
inline std::vector<std::byte> build_ntfs_image(const SynthVolume& v) {
  using namespace synth_detail;
  const std::uint64_t cs = v.cluster_size;
  std::map<std::uint64_t, SynthRecord> all = v.records;
  const char* system_names[] = {"$MFT",    "$MFTMirr", "$LogFile", "$Volume", "$AttrDef", ".",
                                "$Bitmap", "$Boot",    "$BadClus", "$Secure", "$UpCase",  "$Extend"};
  for (std::uint64_t n = 0; n < 12; ++n) {
    SynthRecord s;
    // Record 5 is the root, so it names itself as its parent.
    s.names = {{5, system_names[n], ntfs::NAMESPACE_WIN32_AND_DOS}};
    s.dir = n == 5 || n == 11;
    // Sequence numbers follow the record numbers, except that record 0 gets 1. A default reference
    // to the root thus carries sequence 5.
    s.sequence = static_cast<std::uint16_t>(n ? n : 1);
    s.size = s.dir ? 0 : 4096;
    all[n] = s;
  }
  // The table reaches at least record 23, so user records can start at 24; slots nobody fills stay
  // zero.
  std::uint64_t last = 23;
  for (const auto& [n, r] : all) last = std::max({last, n, r.extension});
  // With no user records this is 23 + 1 + 8 = 32, which makes 8 table clusters of 4096 bytes and a
  // bitmap of 8 bytes.
  const std::uint64_t count = last + 1 + v.spare_records;
  const std::uint64_t table_clusters = (count * v.record_size + cs - 1) / cs;
  const std::uint64_t bitmap_bytes = ((count + 63) / 64) * 8;
  const std::uint64_t bitmap_clusters = (bitmap_bytes + cs - 1) / cs;

  // Table pieces from the first free cluster after the boot area, one free cluster apart.
  const std::uint64_t first_lcn = (v.table_start + cs - 1) / cs;
  SynthRuns table_runs;
  std::uint64_t lcn = first_lcn;
  const std::uint64_t pieces = std::max<std::uint64_t>(1, std::min<std::uint64_t>(v.table_pieces, table_clusters));
  for (std::uint64_t i = 0, left = table_clusters; i < pieces; ++i) {
    // The last piece takes the remainder: 8 clusters in 3 pieces from cluster 2 give 2-3, 5-6 and
    // 8-11, and the bitmap then lands on 13.
    const std::uint64_t len = i + 1 == pieces ? left : table_clusters / pieces;
    table_runs.emplace_back(static_cast<std::int64_t>(lcn), len);
    lcn += len + 1;
    left -= len;
  }
  const std::uint64_t bitmap_lcn = lcn;
  const std::uint64_t total_clusters = bitmap_lcn + bitmap_clusters + 1;
  std::vector<std::byte> image(static_cast<std::size_t>(total_clusters * cs));

  // Boot sector.
  using namespace ntfs::boot_sector;
  std::memcpy(image.data() + OEM_ID, "NTFS    ", 8);
  put(image, BYTES_PER_SECTOR, v.sector_size, 2);
  const std::uint64_t spc = cs / v.sector_size;
  std::uint64_t shift = 0;
  while ((std::uint64_t{1} << shift) < spc) ++shift;
  // Above 128 sectors the byte holds a negative power of two instead: 2048 sectors are stored as
  // 256 - 11 = 245, that is -11.
  put(image, SECTORS_PER_CLUSTER, spc <= 0x80 ? spc : 256 - shift, 1);
  put(image, TOTAL_SECTORS, total_clusters * spc, 8);
  put(image, TABLE_CLUSTER, first_lcn, 8);
  std::uint64_t record_shift = 0;
  while ((std::uint64_t{1} << record_shift) < v.record_size) ++record_shift;
  // A record smaller than a cluster is given as a negative power of two: 1024 bytes become 256 -
  // 10 = 246. Otherwise it is a count, such as 2 for 512-byte clusters.
  put(image, CLUSTERS_PER_RECORD, v.record_size >= cs ? v.record_size / cs : 256 - record_shift, 1);
  put(image, END_MARK, END_MARK_VALUE, 2);

  // A record may straddle two runs of the table.
  auto place = [&](std::uint64_t n, const std::vector<std::byte>& bytes) {
    // Each pass finds the run holding the next byte and copies up to that run's end. The number
    // must be below count, which ensures that a run is found and the loop advances.
    for (std::size_t i = 0; i < bytes.size();) {
      std::uint64_t pos = n * v.record_size + i;
      for (const auto& [run_lcn, len] : table_runs) {
        if (pos < len * cs) {
          const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(len * cs - pos, bytes.size() - i));
          std::memcpy(image.data() + static_cast<std::uint64_t>(run_lcn) * cs + pos, bytes.data() + i, take);
          i += take;
          break;
        }
        pos -= len * cs;
      }
    }
  };
  // A file reference holds the record number in the low 48 bits and the sequence above it. Giving
  // a sequence explicitly allows a stale reference; with -1 a missing target gets 0.
  auto ref = [&](std::uint64_t n, int sequence) {
    const auto it = all.find(n);
    const std::uint64_t seq = sequence >= 0     ? static_cast<std::uint64_t>(sequence)
                              : it == all.end() ? 0
                                                : it->second.sequence;
    return n | (seq << 48);
  };

  std::vector<std::byte> bitmap(static_cast<std::size_t>(bitmap_bytes));
  for (const auto& [n, r] : all) {
    // Attributes that go to the extension record if there is one. They are added in ascending type
    // order, since this list is not sorted before it is written there.
    std::vector<Attr> moved;
    // Numbering runs on across base and extension, so an id in the attribute list points to one
    // attribute only.
    std::uint16_t id = 1;
    for (const SynthName& name : r.names)
      moved.push_back(
          resident(ntfs::ATTR_FILE_NAME, file_name_bytes(ref(name.parent, name.parent_sequence), name, r.dir), id++));
    // The table describes itself with the real runs, in place of the size set for it above.
    if (n == 0) {
      SynthRuns data_runs = table_runs;
      data_runs.insert(data_runs.end(), v.table_tail_runs.begin(), v.table_tail_runs.end());
      moved.push_back(non_resident(ntfs::ATTR_DATA, count * v.record_size, v.cluster_size, data_runs, id++));
      const SynthRuns own_bitmap{{static_cast<std::int64_t>(bitmap_lcn), bitmap_clusters}};
      moved.push_back(non_resident(ntfs::ATTR_BITMAP, bitmap_bytes, v.cluster_size,
                                   v.bitmap_runs.empty() ? own_bitmap : v.bitmap_runs, id++));
    } else if (!r.dir) {
      // Small contents are stored in the record as zeros; larger ones become one hole, which needs
      // no clusters in the image.
      if (r.size <= 64) {
        moved.push_back(resident(ntfs::ATTR_DATA, std::vector<std::byte>(static_cast<std::size_t>(r.size)), id++));
      } else {
        moved.push_back(non_resident(ntfs::ATTR_DATA, r.size, v.cluster_size, {{-1, (r.size + cs - 1) / cs}}, id++));
      }
    }
    if (r.stream_size)
      moved.push_back(non_resident(ntfs::ATTR_DATA, r.stream_size, v.cluster_size,
                                   {{-1, (r.stream_size + cs - 1) / cs}}, id++, utf16("stream")));
    std::vector<Attr> base;
    if (r.reparse_tag) {
      std::vector<std::byte> value;
      put(value, ntfs::reparse_value::TAG, r.reparse_tag, 4);
      put(value, ntfs::reparse_value::DATA_LENGTH, 0, 4);  // and the reserved half after it
      base.push_back(r.reparse_runs.empty()
                         ? resident(ntfs::ATTR_REPARSE_POINT, value, id++)
                         : non_resident(ntfs::ATTR_REPARSE_POINT, value.size(), v.cluster_size, r.reparse_runs, id++));
    }
    const std::uint16_t flags =
        static_cast<std::uint16_t>((r.in_use ? ntfs::RECORD_IN_USE : 0) | (r.dir ? ntfs::RECORD_IS_DIRECTORY : 0));
    if (r.extension) {
      std::vector<std::byte> list;
      for (const Attr& a : moved) {
        using namespace ntfs::list_entry;
        const std::size_t at = list.size();
        const std::size_t length = align8(MIN_SIZE);
        const std::size_t id_at = ntfs::attr_header::ID;
        put(list, at + TYPE, a.type, 4);
        put(list, at + LENGTH, length, 2);
        // The sequence is passed explicitly because the extension's number need not be in all,
        // where ref would look it up.
        put(list, at + REFERENCE, ref(r.extension, r.sequence), 8);
        put(list, at + ATTRIBUTE_ID,
            static_cast<std::uint16_t>(a.bytes[id_at]) | (static_cast<std::uint16_t>(a.bytes[id_at + 1]) << 8), 2);
        list.resize(at + length);
      }
      // With list_runs the entries built above only supply the size; their bytes are not stored
      // anywhere.
      base.push_back(r.list_runs.empty()
                         ? resident(ntfs::ATTR_ATTRIBUTE_LIST, list, id++)
                         : non_resident(ntfs::ATTR_ATTRIBUTE_LIST, list.size(), v.cluster_size, r.list_runs, id++));
      // The extension record points back to its base and drops the directory flag, which stays on
      // the base.
      write_record(place, v.record_size, r.extension, r.sequence, flags & ntfs::RECORD_IN_USE, ref(n, -1), moved);
      if (r.in_use)
        bitmap[static_cast<std::size_t>(r.extension / 8)] |= static_cast<std::byte>(1u << (r.extension % 8));
    } else {
      base.insert(base.end(), moved.begin(), moved.end());
    }
    // NTFS keeps a record's attributes in ascending type order; this brings the attribute list to
    // the front and the reparse point behind the data.
    std::sort(base.begin(), base.end(), [](const Attr& a, const Attr& b) { return a.type < b.type; });
    write_record(place, v.record_size, n, r.sequence, flags, 0, base);
    if (r.in_use) bitmap[static_cast<std::size_t>(n / 8)] |= static_cast<std::byte>(1u << (n % 8));
  }
  // The true bitmap is stored here even when bitmap_runs sends the table's record elsewhere.
  std::memcpy(image.data() + bitmap_lcn * cs, bitmap.data(), bitmap.size());
  return image;
}

}  // namespace bc::test
