#include "ntfs/volume.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ntfs/table.hpp"
#include "platform/utf8.hpp"
#include "tree/size_sum.hpp"
#include "tree/totals.hpp"

namespace bc::ntfs {
namespace {

constexpr std::size_t ROOT_RECORD = 5;
// Records below this are the system's own (the table, its mirror, the log, $Extend,
// ...) or reserved for it: no listing shows them.
constexpr std::size_t FIRST_USER_RECORD = 24;
constexpr std::uint32_t TAG_NAME_SURROGATE = 0x20000000;
// Records read at once: large sequential reads keep a disk streaming.
constexpr std::uint64_t CHUNK_BYTES = 4 << 20;
// Entries handled between two questions whether anybody still waits.
constexpr std::size_t STOP_EVERY = 64;

// Where a folder leads when its chain of parents is followed up to the root.
constexpr std::uint32_t UNRESOLVED = 0xFFFF'FFFF;
constexpr std::uint32_t UNREACHABLE = 0xFFFF'FFFE;  // deleted, reused, hidden or skipped on the way
constexpr std::uint32_t VISITING = 0xFFFF'FFFD;
constexpr std::uint32_t NOT_YET_READ = 0xFFFF'FFFC;

enum class Kind : std::uint8_t { None, Dir, File, Link, Skip };

struct FileName {
  std::uint64_t parent = 0;  // a reference
  std::u16string name;       // kept only under the root
};

// What one base record contributes to the sums.
struct RecordFacts {
  std::uint16_t sequence = 0;
  bool is_dir = false;
  std::vector<FileName> names;
  std::size_t name_count = 0;   // names in use; the vector keeps its strings' room
  std::uint64_t data_size = 0;  // of the unnamed stream; 0 without one
  std::uint64_t allocated = 0;  // its clusters in use; 0 when it lives in the record
  bool reparse = false;
  std::uint32_t tag = 0;

  Kind kind() const {
    if (reparse && (tag & TAG_NAME_SURROGATE)) return Kind::Link;
    if (is_dir) return reparse ? Kind::Skip : Kind::Dir;
    return Kind::File;
  }
  // What a listing gives as the entry's length: folders have none.
  std::uint64_t listed_size() const { return is_dir ? 0 : data_size; }
  std::uint64_t listed_allocated() const { return is_dir ? 0 : allocated; }
};

// A template so that only the branch of this system's path type is compiled.
template <class Char = NativeChar>
std::basic_string<Char> native_name(std::u16string_view name) {
  if constexpr (sizeof(Char) == 2) {
    return std::basic_string<Char>(name.begin(), name.end());
  } else {
    return utf16_to_utf8_lossy(name);
  }
}

// An entry whose parent had not been read yet when its record was.
struct Deferred {
  std::uint32_t parent = 0;
  std::uint16_t parent_sequence = 0;
  Kind kind = Kind::None;
  std::uint64_t size = 0;
  std::uint64_t allocated = 0;
};

class VolumeSum {
 public:
  VolumeSum(Table& table, ScanProgress* progress)
      : table_(table),
        progress_(progress),
        count_(static_cast<std::size_t>(table.used_end())),
        kind_(count_, Kind::None),
        sequence_(count_, 0),
        parent_(count_, 0),
        parent_sequence_(count_, 0),
        route_(count_, UNRESOLVED) {}

  void run() {
    const std::uint32_t record_size = table_.geometry().record_size;
    const std::size_t per_chunk = std::max<std::size_t>(1, CHUNK_BYTES / record_size);
    std::vector<std::byte> chunk(std::min(per_chunk, count_) * record_size);
    if (!table_.in_use(ROOT_RECORD)) throw Inconsistent("the root folder's record is not in use");

    for (std::size_t first = 0; first < count_; first += per_chunk) {
      table_.stop_point();
      const std::size_t end = std::min(count_, first + per_chunk);
      std::size_t last_used = end;
      for (std::size_t n = end; n-- > first;)
        if (table_.in_use(n)) {
          last_used = n;
          break;
        }
      if (last_used == end) {
        read_up_to_ = end;
        continue;
      }
      table_.read_records(first, last_used + 1 - first, chunk);
      for (std::size_t n = first; n <= last_used; ++n) {
        // A record can take long: its attribute list may name thousands of extensions.
        if (n % STOP_EVERY == 0) table_.stop_point();
        if (table_.in_use(n)) take_record(n, std::span(chunk).subspan((n - first) * record_size, record_size));
        read_up_to_ = n + 1;
      }
      read_up_to_ = end;
      report();
    }
    if (kind_[ROOT_RECORD] != Kind::Dir) throw Inconsistent("the root folder's record is no folder");
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
      if (i % STOP_EVERY == 0) table_.stop_point();
      const Deferred& d = deferred_[i];
      tally(resolve_parent(d.parent, d.parent_sequence), d.kind, d.size, d.allocated);
    }
    report();
  }

  ScanResult result(const Path& root) { return scan_result(root, std::move(totals_)); }

 private:
  void take_record(std::size_t n, std::span<std::byte> bytes) {
    const RecordHeader header = table_.prepare(n, bytes);
    // Deleted records keep their old content; extension records are read through their base.
    if (!(header.flags & RECORD_IN_USE) || header.base_record != 0) return;
    try {
      read_facts(n, bytes, header);
    } catch (const Inconsistent& e) {
      throw Inconsistent("file record " + std::to_string(n) + ": " + e.what());
    }
    const Kind kind = facts_.kind();
    sequence_[n] = facts_.sequence;
    if (kind == Kind::Dir && facts_.name_count) {
      if (facts_.name_count > 1) throw Inconsistent("folder record " + std::to_string(n) + " has several names");
      kind_[n] = Kind::Dir;
      parent_[n] = static_cast<std::uint32_t>(record_of(facts_.names[0].parent));
      parent_sequence_[n] = sequence_of(facts_.names[0].parent);
    }
    // The walk enters its root whatever reparse point it carries.
    if (n == ROOT_RECORD && facts_.is_dir) kind_[n] = Kind::Dir;
    if (n < FIRST_USER_RECORD || kind == Kind::Skip) return;
    for (std::size_t i = 0; i < facts_.name_count; ++i)
      take_entry(n, kind, facts_.listed_size(), facts_.listed_allocated(), facts_.names[i]);
  }

  void read_facts(std::size_t n, Bytes bytes, const RecordHeader& header) {
    RecordFacts& f = facts_;
    f.sequence = header.sequence;
    f.is_dir = header.flags & RECORD_IS_DIRECTORY;
    f.name_count = 0;
    f.data_size = 0;
    f.allocated = 0;
    f.reparse = false;
    f.tag = 0;
    table_.for_each_attribute_of(n, bytes, header, [&](const Attribute& a) {
      switch (a.type) {
        case ATTR_FILE_NAME:
          take_name(a);
          break;
        case ATTR_DATA:
          if (a.name_length) break;  // alternate streams are not part of the listed length
          if (a.resident) {
            f.data_size = a.value.size();
          } else if (a.lowest_vcn == 0) {
            // Only the first extent carries sizes. Sizes out of order mean a damaged
            // record, not a huge file; holes and compression make allocation smaller.
            const bool packed = a.flags & (ATTR_FLAG_COMPRESSED | ATTR_FLAG_SPARSE);
            if (a.initialized_size > a.data_size || (!packed && a.data_size > a.allocated_size))
              throw Inconsistent("data sizes out of order");
            f.data_size = a.data_size;
            f.allocated = a.total_allocated;
          }
          break;
        case ATTR_REPARSE_POINT:
          f.reparse = true;
          if (a.resident) {
            f.tag = le32(a.value, reparse_value::TAG);
          } else {
            table_.read_value(a, 1 << 16, reparse_value_);
            f.tag = le32(reparse_value_, reparse_value::TAG);
          }
          break;
        default:
          break;
      }
    });
  }

  void take_name(const Attribute& a) {
    if (!a.resident) throw Inconsistent("a file name is not resident");
    const std::uint8_t length = le8(a.value, file_name_value::NAME_LENGTH);
    const std::uint8_t name_space = le8(a.value, file_name_value::NAMESPACE);
    if (name_space > NAMESPACE_WIN32_AND_DOS) throw Inconsistent("a file name has an unknown namespace");
    // A short name is the same entry again under its 8.3 form.
    if (name_space == NAMESPACE_DOS) return;
    const Bytes text = slice(a.value, file_name_value::NAME, 2u * length);
    if (facts_.name_count == facts_.names.size()) facts_.names.emplace_back();
    FileName& out = facts_.names[facts_.name_count++];
    out.parent = le64(a.value, file_name_value::PARENT);
    out.name.clear();
    if (record_of(out.parent) == ROOT_RECORD) {
      out.name.resize(length);
      for (std::size_t i = 0; i < length; ++i) out.name[i] = static_cast<char16_t>(le16(text, 2 * i));
    }
  }

  void take_entry(std::size_t n, Kind kind, std::uint64_t size, std::uint64_t allocated, const FileName& name) {
    const std::uint16_t parent_sequence = sequence_of(name.parent);
    if (record_of(name.parent) >= table_.record_count())
      throw Inconsistent("file record " + std::to_string(n) + " names a parent past the table");
    if (record_of(name.parent) >= count_) return;  // past the last record in use
    const auto parent = static_cast<std::size_t>(record_of(name.parent));
    if (parent == ROOT_RECORD) {
      if (kind_[ROOT_RECORD] != Kind::Dir || sequence_[ROOT_RECORD] != parent_sequence) return;
      const auto top = static_cast<std::uint32_t>(totals_.tops.size());
      totals_.tops.push_back(TopTotals{native_name(name.name), 0, kind == Kind::Dir});
      if (kind == Kind::Dir) route_[n] = top;
      tally(top, kind, size, allocated);
      return;
    }
    const std::uint32_t top = parent < read_up_to_ ? resolve_parent(parent, parent_sequence) : NOT_YET_READ;
    if (top == NOT_YET_READ) {
      deferred_.push_back({static_cast<std::uint32_t>(parent), parent_sequence, kind, size, allocated});
      return;
    }
    tally(top, kind, size, allocated);
  }

  void tally(std::uint32_t top, Kind kind, std::uint64_t size, std::uint64_t allocated) {
    if (top >= totals_.tops.size()) return;
    if (kind == Kind::Dir) {
      ++totals_.dirs;
      return;
    }
    ++totals_.files;
    totals_.total_size = saturating_add(totals_.total_size, size);
    allocated_ = saturating_add(allocated_, allocated);
    totals_.tops[top].size = saturating_add(totals_.tops[top].size, size);
  }

  // The root child a folder lies under, UNREACHABLE, or NOT_YET_READ while some
  // folder on the way up is still ahead in the table; parent_sequence is what the
  // entry's reference expects the folder's record to carry.
  std::uint32_t resolve_parent(std::size_t parent, std::uint16_t parent_sequence) {
    if (kind_[parent] != Kind::Dir || sequence_[parent] != parent_sequence) return UNREACHABLE;
    return resolve(parent);
  }

  std::uint32_t resolve(std::size_t folder) {
    chain_.clear();
    std::size_t at = folder;
    std::uint32_t found = UNREACHABLE;
    for (;;) {
      const std::uint32_t known = route_[at];
      if (known == VISITING) throw Inconsistent("parent references form a loop through record " + std::to_string(at));
      if (known != UNRESOLVED) {
        found = known;
        break;
      }
      // A folder straight under the root has its route from its own entry; one
      // without is an entry the root does not list.
      if (at == ROOT_RECORD || at < FIRST_USER_RECORD || parent_[at] == ROOT_RECORD) break;
      route_[at] = VISITING;
      chain_.push_back(static_cast<std::uint32_t>(at));
      const std::size_t up = parent_[at];
      if (up >= count_) break;  // past the last record in use
      if (up >= read_up_to_) {
        found = NOT_YET_READ;
        break;
      }
      if (kind_[up] != Kind::Dir || sequence_[up] != parent_sequence_[at]) break;
      at = up;
    }
    if (found == NOT_YET_READ) {
      for (std::uint32_t c : chain_) route_[c] = UNRESOLVED;
      return NOT_YET_READ;
    }
    for (std::uint32_t c : chain_) route_[c] = found;
    return found;
  }

  void report() {
    if (!progress_) return;
    progress_->add(
        {totals_.files - reported_.files, totals_.dirs - reported_.dirs, totals_.total_size - reported_.bytes});
    progress_->add_allocated(allocated_ - reported_allocated_);
    reported_ = {totals_.files, totals_.dirs, totals_.total_size};
    reported_allocated_ = allocated_;
  }

  Table& table_;
  ScanProgress* progress_;
  std::size_t count_;  // records up to the last in use: the only ones that can be folders
  // Per record, a few bytes: enough to follow a folder up to the root.
  std::vector<Kind> kind_;
  std::vector<std::uint16_t> sequence_;
  std::vector<std::uint32_t> parent_;
  std::vector<std::uint16_t> parent_sequence_;
  std::vector<std::uint32_t> route_;
  std::size_t read_up_to_ = 0;  // every record below has been read

  RecordFacts facts_;
  std::vector<std::byte> reparse_value_;
  std::vector<std::uint32_t> chain_;
  std::vector<Deferred> deferred_;
  ScanTotals totals_;
  std::uint64_t allocated_ = 0;
  ScanCounts reported_;
  std::uint64_t reported_allocated_ = 0;
};

}  // namespace

std::variant<ScanResult, Refusal> read_volume(platform::ByteSource& volume, const Path& root, ScanProgress* progress,
                                              const std::function<bool()>& should_stop) {
  try {
    std::array<std::byte, BOOT_SECTOR_SIZE> boot{};
    if (!volume.read_at(0, boot)) return Refusal{"cannot read the boot sector"};
    const Geometry geometry = read_boot_sector(boot);
    Table table(volume, geometry, should_stop);
    VolumeSum sum(table, progress);
    sum.run();
    return sum.result(root);
  } catch (const Inconsistent& e) {
    return Refusal{e.what()};
  } catch (const Stopped&) {
    return Refusal{"stopped: nobody waits for the result"};
  } catch (const std::bad_alloc&) {
    return Refusal{"not enough memory for the file table"};
  } catch (const std::length_error&) {
    return Refusal{"not enough memory for the file table"};
  }
}

}  // namespace bc::ntfs
