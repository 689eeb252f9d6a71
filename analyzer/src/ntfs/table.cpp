/*
 * Maps the file table from its own record 0, then reads records, attribute values and attribute
 * lists through run lists. Construction takes two passes: the first extent gives provisional runs_
 * through which extension records can be read, and the joined runs of all extents then replace
 * them. Stream reads turn byte offsets into volume offsets run by run. The buffers for lists,
 * extension records and value runs are members reused between calls, so what points into them
 * lasts only until the next such call.
 */
#include "ntfs/table.hpp"

#include <algorithm>
#include <string>

namespace bc::ntfs {
namespace {

// Far above what any volume needs (the system itself stops at 256 KiB).
constexpr std::uint64_t MAX_LIST_SIZE = 1 << 20;
// Records past this are beyond what a per-record index of 32 bits can name.
constexpr std::uint64_t MAX_RECORDS = 0xFFFF'FF00;

// The run bytes are copied because an attribute found in an extension record points into
// extension_, which the next extension overwrites.
struct Extent {
  std::uint64_t lowest_vcn = 0;
  std::uint64_t end_vcn = 0;
  std::vector<std::byte> runs;
};

// The most bytes one step of a stream read takes, so that a stop is noticed soon.
constexpr std::uint64_t MAX_STEP = 4 << 20;

// Bytes rounded up to whole clusters, counted in clusters.
std::uint64_t clusters_for(std::uint64_t bytes, std::uint64_t cluster) {
  // Testing the remainder avoids the overflow that adding cluster - 1 first could cause; 4097
  // bytes in clusters of 4096 give 1 + 1 = 2.
  return bytes / cluster + (bytes % cluster != 0);
}

}  // namespace

Table::Table(platform::ByteSource& volume, const Geometry& geometry, std::function<bool()> should_stop)
    : volume_(volume), geometry_(geometry), should_stop_(std::move(should_stop)) {
  const std::uint32_t size = geometry_.record_size;
  std::vector<std::byte> record(size);
  read_volume(geometry_.mft_cluster * geometry_.cluster_size, record);
  const RecordHeader header = prepare(0, record);
  if (!(header.flags & RECORD_IN_USE) || header.base_record != 0)
    throw Inconsistent("file table record 0 is not in use");

  // The first extent of the table's data maps at least the records that hold the
  // other extents, so it alone is enough to reach them.
  std::uint64_t data_size = 0;
  bool found = false;
  for_each_attribute(record, header, [&](const Attribute& a) {
    if (a.type != ATTR_DATA || a.name_length || found) return;
    if (a.resident) throw Inconsistent("file table data is resident");
    if (a.lowest_vcn != 0) return;
    decode_runs(a.runs, 0, end_vcn_of(a), geometry_.total_clusters, runs_);
    data_size = a.data_size;
    found = true;
  });
  if (!found) throw Inconsistent("file table record 0 has no data");
  // Set before the second pass, since read_extension refuses record numbers from here on; a
  // partial last record is not counted.
  record_count_ = data_size / size;
  if (record_count_ <= 5 || record_count_ > MAX_RECORDS)
    throw Inconsistent("file table holds " + std::to_string(record_count_) + " records");

  std::vector<Extent> extents;
  std::vector<std::byte> bitmap;
  bool has_bitmap = false;
  for_each_attribute_of(0, record, header, [&](const Attribute& a) {
    if (a.name_length) return;
    if (a.type == ATTR_DATA) {
      if (a.resident) throw Inconsistent("file table data is resident");
      extents.push_back({a.lowest_vcn, end_vcn_of(a), {a.runs.begin(), a.runs.end()}});
    } else if (a.type == ATTR_BITMAP) {
      if (has_bitmap) throw Inconsistent("file table has two bitmaps");
      has_bitmap = true;
      if (a.resident) {
        bitmap.assign(a.value.begin(), a.value.end());
      } else {
        // One bit per record needs about record_count_ / 8 bytes; the rest of the limit admits a
        // longer bitmap, whose excess is cut off below.
        read_value(a, record_count_ / 8 + 65536, bitmap);
      }
    }
  });
  if (!has_bitmap) throw Inconsistent("file table has no bitmap");

  std::sort(extents.begin(), extents.end(),
            [](const Extent& a, const Extent& b) { return a.lowest_vcn < b.lowest_vcn; });
  std::vector<Run> all;
  std::uint64_t next = 0;
  for (const Extent& e : extents) {
    // Sorted extents must join exactly: after one with end_vcn 100 the next must start at 100, so
    // a repeated non-empty extent fails too.
    if (e.lowest_vcn != next) throw Inconsistent("file table extents leave a gap or overlap");
    decode_runs(e.runs, e.lowest_vcn, e.end_vcn, geometry_.total_clusters, all);
    next = e.end_vcn;
  }
  if (next * geometry_.cluster_size < data_size) throw Inconsistent("file table run list is shorter than its size");
  if (next > geometry_.total_clusters) throw Inconsistent("file table is larger than the volume");
  for (const Run& r : all)
    if (r.sparse) throw Inconsistent("file table has a hole");
  runs_ = std::move(all);
  // Records past the table's end are not in use, whatever the bitmap's slack says.
  bitmap.resize(std::min(bitmap.size(), static_cast<std::size_t>((record_count_ + 7) / 8)));
  // With 1003 records a full bitmap keeps 126 bytes, and the mask (1 << 3) - 1 = 7 leaves bits 0
  // to 2 of the last, records 1000 to 1002. A shorter bitmap ends before that byte.
  if (record_count_ % 8 && bitmap.size() == (record_count_ + 7) / 8)
    bitmap.back() &= static_cast<std::byte>((1u << (record_count_ % 8)) - 1);
  // Zero bytes at the end are dropped after the copy, because used_end() looks for a set bit in
  // the last byte and counts on finding one.
  bitmap_.resize(bitmap.size());
  std::transform(bitmap.begin(), bitmap.end(), bitmap_.begin(),
                 [](std::byte b) { return std::to_integer<std::uint8_t>(b); });
  while (!bitmap_.empty() && bitmap_.back() == 0) bitmap_.pop_back();
}

std::uint64_t Table::end_vcn_of(const Attribute& a) const {
  const std::uint64_t end = a.highest_vcn + 1;  // an empty attribute has highest_vcn -1
  // An extent may be empty but not reversed, which keeps end_vcn - first_vcn in decode_runs from
  // wrapping.
  if (end < a.lowest_vcn) throw Inconsistent("attribute ends before it starts");
  if (end > (std::uint64_t{1} << 63) / geometry_.cluster_size) throw Inconsistent("attribute spans 2^63 bytes or more");
  return end;
}

void Table::read_volume(std::uint64_t offset, std::span<std::byte> out) {
  if (!volume_.read_at(offset, out))
    throw Inconsistent("cannot read " + std::to_string(out.size()) + " bytes at offset " + std::to_string(offset));
}

void Table::read_stream(const std::vector<Run>& runs, std::uint64_t offset, std::span<std::byte> out) {
  const std::uint64_t cluster = geometry_.cluster_size;
  while (!out.empty()) {
    stop_point();
    const std::uint64_t vcn = offset / cluster;
    // Needs runs in vcn order: only the run before the first one starting after vcn can hold it.
    // With runs at 0 (4 clusters) and 4 (2 clusters), vcn 5 lies in the second, while vcn 6 is 2
    // past its start and throws.
    auto it = std::upper_bound(runs.begin(), runs.end(), vcn, [](std::uint64_t v, const Run& r) { return v < r.vcn; });
    if (it == runs.begin() || vcn - std::prev(it)->vcn >= std::prev(it)->length)
      throw Inconsistent("read past the end of a run list");
    const Run& run = *std::prev(it);
    const std::uint64_t within = offset - run.vcn * cluster;
    const std::size_t take =
        static_cast<std::size_t>(std::min<std::uint64_t>({run.length * cluster - within, out.size(), MAX_STEP}));
    if (run.sparse) {
      std::fill_n(out.begin(), take, std::byte{0});
    } else {
      read_volume(run.lcn * cluster + within, out.first(take));
    }
    out = out.subspan(take);
    offset += take;
  }
}

void Table::read_records(std::uint64_t first, std::uint64_t count, std::span<std::byte> out) {
  read_stream(runs_, first * geometry_.record_size, out.first(static_cast<std::size_t>(count * geometry_.record_size)));
}

RecordHeader Table::prepare(std::uint64_t n, std::span<std::byte> bytes) const {
  if (!has_file_signature(bytes)) throw Inconsistent("file record " + std::to_string(n) + " has no FILE signature");
  if (!apply_fixups(bytes)) throw Inconsistent("file record " + std::to_string(n) + " fails its update sequence check");
  try {
    const RecordHeader h = read_header(bytes);
    if (h.has_number && h.number != static_cast<std::uint32_t>(n))
      throw Inconsistent("it says it is record " + std::to_string(h.number));
    return h;
  } catch (const Inconsistent& e) {
    throw Inconsistent("file record " + std::to_string(n) + ": " + e.what());
  }
}

void Table::read_value(const Attribute& a, std::uint64_t limit, std::vector<std::byte>& out) {
  if (a.lowest_vcn != 0) throw Inconsistent("attribute value is split over records");
  if (a.data_size > limit) throw Inconsistent("attribute value is implausibly large");
  // Only the data size is read, yet runs past both sizes mean damage (an empty
  // attribute has highest_vcn -1).
  if (a.highest_vcn + 1 > clusters_for(std::max(a.allocated_size, a.data_size), geometry_.cluster_size))
    throw Inconsistent("run list reaches past its attribute's size");
  // decode_runs appends, so the runs of the previous value must go first.
  value_runs_.clear();
  decode_runs(a.runs, 0, end_vcn_of(a), geometry_.total_clusters, value_runs_);
  out.resize(static_cast<std::size_t>(a.data_size));
  read_stream(value_runs_, 0, out);
}

void Table::list_extensions(std::uint64_t n, const Attribute& list) {
  Bytes value = list.value;
  if (!list.resident) {
    read_value(list, MAX_LIST_SIZE, list_value_);
    value = list_value_;
  }
  // for_each_attribute_of walks listed_ after this returns, so its callback must not start another
  // such walk on the same table.
  listed_.clear();
  for (std::size_t at = 0; at < value.size();) {
    const std::uint16_t length = le16(value, at + list_entry::LENGTH);
    if (length < list_entry::MIN_SIZE || length > value.size() - at) throw Inconsistent("malformed attribute list");
    const std::uint64_t ref = le64(value, at + list_entry::REFERENCE);
    // Attributes in record n itself are skipped: for_each_attribute_of hands them out straight
    // from the base record.
    if (record_of(ref) != n)
      listed_.push_back({ref, le32(value, at + list_entry::TYPE), le16(value, at + list_entry::ATTRIBUTE_ID)});
    at += length;
  }
  // Sorting brings equal references together, so for_each_attribute_of reads an extension record
  // once for all its entries; the stable sort keeps list order within a group.
  std::stable_sort(listed_.begin(), listed_.end(),
                   [](const Listed& a, const Listed& b) { return a.record < b.record; });
}

RecordHeader Table::read_extension(std::uint64_t n, const RecordHeader& base, std::uint64_t ref) {
  const std::uint64_t m = record_of(ref);
  const std::string where = "attribute list of record " + std::to_string(n) + " names record " + std::to_string(m);
  if (m >= record_count_) throw Inconsistent(where + ", past the end of the table");
  extension_.resize(geometry_.record_size);
  read_records(m, 1, extension_);
  const RecordHeader h = prepare(m, extension_);
  // A reference holds the record number in its low 48 bits and the sequence above them: record 40
  // with sequence 3 gives 0x0003000000000028.
  const std::uint64_t base_ref = n | (std::uint64_t{base.sequence} << 48);
  // A record freed or reused since the list was written fails on its flag, base or sequence, so
  // another file's attributes are not taken for this one's.
  if (!(h.flags & RECORD_IN_USE) || h.base_record != base_ref || h.sequence != sequence_of(ref))
    throw Inconsistent(where + ", which is not its extension");
  return h;
}

}  // namespace bc::ntfs
