#pragma once
// The master file table of an NTFS volume: its own run list and bitmap, read from
// record 0, and access to its records by number, in bulk or one at a time.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ntfs/boot.hpp"
#include "ntfs/record.hpp"
#include "ntfs/runs.hpp"
#include "platform/byte_source.hpp"

namespace bc::ntfs {

// Thrown once nobody waits for the reading any more.
struct Stopped {};

class Table {
 public:
  // Reads the boot sector's record 0 and everything it takes to map the table.
  // Throws Inconsistent, or Stopped once should_stop says yes.
  Table(platform::ByteSource& volume, const Geometry& geometry, std::function<bool()> should_stop = nullptr);

  const Geometry& geometry() const { return geometry_; }
  std::uint64_t record_count() const { return record_count_; }
  const std::vector<Run>& runs() const { return runs_; }
  // One past the last record in use.
  std::uint64_t used_end() const {
    if (bitmap_.empty()) return 0;
    unsigned top = 7;
    while (!((bitmap_.back() >> top) & 1)) --top;
    return (bitmap_.size() - 1) * 8 + top + 1;
  }
  // What the table's bitmap says of record n.
  bool in_use(std::uint64_t n) const {
    return n / 8 < bitmap_.size() && (bitmap_[static_cast<std::size_t>(n / 8)] >> (n % 8)) & 1;
  }

  // The raw records [first, first + count), in one read per piece of the run list.
  void read_records(std::uint64_t first, std::uint64_t count, std::span<std::byte> out);
  // Applies the fixups of record n, read into bytes, and checks that it is record n.
  RecordHeader prepare(std::uint64_t n, std::span<std::byte> bytes) const;

  // Calls f(const Attribute&) for every attribute of the base record n (prepared
  // in bytes), also for those its attribute list places in extension records.
  template <class F>
  void for_each_attribute_of(std::uint64_t n, Bytes bytes, const RecordHeader& header, F&& f);

  // The whole value of a non-resident attribute of at most limit bytes.
  void read_value(const Attribute& attribute, std::uint64_t limit, std::vector<std::byte>& out);

  // Throws Stopped once should_stop says yes: asked inside every loop that can run long.
  void stop_point() const {
    if (should_stop_ && should_stop_()) throw Stopped{};
  }

 private:
  struct Listed {
    std::uint64_t record = 0;  // a reference
    std::uint32_t type = 0;
    std::uint16_t id = 0;
  };

  // One past the last cluster of attribute a's extent. Throws when the clusters up
  // to there span 2^63 bytes or more: byte offsets within the value must not wrap.
  std::uint64_t end_vcn_of(const Attribute& a) const;
  void read_stream(const std::vector<Run>& runs, std::uint64_t offset, std::span<std::byte> out);
  void read_volume(std::uint64_t offset, std::span<std::byte> out);
  // The entries of an attribute list that live in records other than n, by record.
  void list_extensions(std::uint64_t n, const Attribute& list);
  // Reads extension record m of base n into extension_ and returns its header.
  RecordHeader read_extension(std::uint64_t n, const RecordHeader& base, std::uint64_t ref);

  platform::ByteSource& volume_;
  Geometry geometry_;
  std::function<bool()> should_stop_;
  std::vector<Run> runs_;
  std::uint64_t record_count_ = 0;
  std::vector<std::uint8_t> bitmap_;
  std::vector<Listed> listed_;
  std::vector<std::byte> list_value_;
  std::vector<std::byte> extension_;
  std::vector<Run> value_runs_;
};

template <class F>
void Table::for_each_attribute_of(std::uint64_t n, Bytes bytes, const RecordHeader& header, F&& f) {
  bool has_list = false;
  for_each_attribute(bytes, header, [&](const Attribute& a) {
    if (a.type != ATTR_ATTRIBUTE_LIST) return f(a);
    if (has_list) throw Inconsistent("record " + std::to_string(n) + " has two attribute lists");
    has_list = true;
    list_extensions(n, a);
  });
  if (!has_list) return;
  for (std::size_t i = 0; i < listed_.size();) {
    const std::uint64_t ref = listed_[i].record;
    std::size_t end = i;
    while (end < listed_.size() && listed_[end].record == ref) ++end;
    const RecordHeader ext = read_extension(n, header, ref);
    for_each_attribute(extension_, ext, [&](const Attribute& a) {
      for (std::size_t k = i; k < end; ++k)
        if (listed_[k].type == a.type && listed_[k].id == a.id) return f(a);
    });
    i = end;
  }
}

}  // namespace bc::ntfs
