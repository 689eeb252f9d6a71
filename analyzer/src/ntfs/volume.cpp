#include "ntfs/volume.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ntfs/table.hpp"
#include "platform/paths.hpp"
#include "platform/utf8.hpp"
#include "tree/file_types.hpp"
#include "tree/largest_files.hpp"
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
// Below a root entry whose name no folder here can hold: its bytes count in the
// root's sums, but it is no child, and nothing below it is named.
constexpr std::uint32_t NAMELESS = 0xFFFF'FFFB;

enum class Kind : std::uint8_t { None, Dir, File, Link, Skip };

struct FileName {
  std::uint64_t parent = 0;  // a reference
  std::u16string name;       // kept only under the root, or when asked for
  std::uint16_t type = 0;    // an id of VolumeSum's type names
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

// One name of a file record: which file a list entry is, until its path is built.
struct NameRef {
  std::uint32_t record = 0;
  std::uint16_t index = 0;  // among the record's names in use
  std::uint16_t type = 0;
};

// An entry whose parent had not been read yet when its record was.
struct Deferred {
  std::uint32_t parent = 0;
  std::uint16_t parent_sequence = 0;
  Kind kind = Kind::None;
  std::uint64_t size = 0;
  std::uint64_t allocated = 0;
  NameRef name;
};

// A file that may be among the largest: larger first, then by record.
struct Candidate {
  std::uint64_t size = 0;
  NameRef name;
};
bool ranks_before(const Candidate& a, const Candidate& b) {
  if (a.size != b.size) return a.size > b.size;
  if (a.name.record != b.name.record) return a.name.record < b.name.record;
  return a.name.index < b.name.index;
}

// Type names get small ids while the table is read: an entry waiting for its
// parent keeps two bytes, not a string.
constexpr std::uint16_t NO_EXTENSION_ID = 0;
constexpr std::uint16_t OTHER_TYPES_ID = 1;
class TypeIds {
 public:
  TypeIds() : names_{std::string(NO_EXTENSION), std::string(OTHER_TYPES)}, totals_(2) {}

  std::uint16_t id(std::string_view type) {
    if (type == NO_EXTENSION) return NO_EXTENSION_ID;
    if (type == OTHER_TYPES) return OTHER_TYPES_ID;
    if (auto found = ids_.find(type); found != ids_.end()) return found->second;
    if (names_.size() >= MAX_FILE_TYPES + 2) return OTHER_TYPES_ID;
    const auto next = static_cast<std::uint16_t>(names_.size());
    names_.emplace_back(type);
    totals_.emplace_back();
    ids_.emplace(std::string(type), next);
    return next;
  }
  void count(std::uint16_t id, std::uint64_t size) {
    totals_[id].files += 1;
    totals_[id].bytes = saturating_add(totals_[id].bytes, size);
  }
  void add_to(FileTypes& types) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (totals_[i].files) types.add_type(names_[i], totals_[i]);
    }
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::string> names_;
  std::vector<TypeTotals> totals_;
  std::unordered_map<std::string, std::uint16_t, Hash, std::equal_to<>> ids_;
};

// Parent chains longer than this are taken for damage when a path is built.
constexpr std::size_t MAX_PATH_DEPTH = 4096;
// Records read again to name the largest files: neighbours this close are read
// in one piece of at most PIECE_RECORDS, rather than one by one.
constexpr std::size_t NEAR_RECORDS = 64;
constexpr std::size_t PIECE_RECORDS = 4096;
// Files of the same size as the smallest of the largest kept beside them, for
// the cut by path; beyond this many the cut among them follows the table's order.
constexpr std::size_t MAX_TIES = 4 * LARGEST_FILES;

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
      tally(resolve_parent(d.parent, d.parent_sequence), d.kind, d.size, d.allocated, d.name);
    }
    report();
  }

  ScanResult result(const Path& root) {
    types_.add_to(totals_.types);
    name_largest(root);
    return scan_result(root, std::move(totals_));
  }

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
    for (std::size_t i = 0; i < facts_.name_count; ++i) {
      const NameRef ref{static_cast<std::uint32_t>(n), static_cast<std::uint16_t>(i), facts_.names[i].type};
      take_entry(n, kind, facts_.listed_size(), facts_.listed_allocated(), facts_.names[i], ref);
    }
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
    std::u16string& whole = name_scratch_;
    whole.resize(length);
    for (std::size_t i = 0; i < length; ++i) whole[i] = static_cast<char16_t>(le16(text, 2 * i));
    out.type = types_.id(type_of(std::u16string_view(whole), type_scratch_));
    if (keep_names_ || record_of(out.parent) == ROOT_RECORD) out.name = whole;
  }

  void take_entry(std::size_t n, Kind kind, std::uint64_t size, std::uint64_t allocated, const FileName& name,
                  NameRef ref) {
    const std::uint16_t parent_sequence = sequence_of(name.parent);
    if (record_of(name.parent) >= table_.record_count())
      throw Inconsistent("file record " + std::to_string(n) + " names a parent past the table");
    if (record_of(name.parent) >= count_) return;  // past the last record in use
    const auto parent = static_cast<std::size_t>(record_of(name.parent));
    if (parent == ROOT_RECORD) {
      if (kind_[ROOT_RECORD] != Kind::Dir || sequence_[ROOT_RECORD] != parent_sequence) return;
      // A damaged or hostile table may name a root entry "..", "x/y" or, on
      // Windows, "D:x": as a child it would stand for a path off the drive.
      NativeString own = native_name(name.name);
      std::uint32_t top = NAMELESS;
      if (is_plain_name(own)) {
        top = static_cast<std::uint32_t>(totals_.tops.size());
        totals_.tops.push_back(TopTotals{std::move(own), 0, kind == Kind::Dir});
      }
      if (kind == Kind::Dir) route_[n] = top;
      tally(top, kind, size, allocated, ref);
      return;
    }
    const std::uint32_t top = parent < read_up_to_ ? resolve_parent(parent, parent_sequence) : NOT_YET_READ;
    if (top == NOT_YET_READ) {
      deferred_.push_back({static_cast<std::uint32_t>(parent), parent_sequence, kind, size, allocated, ref});
      return;
    }
    tally(top, kind, size, allocated, ref);
  }

  void tally(std::uint32_t top, Kind kind, std::uint64_t size, std::uint64_t allocated, NameRef name) {
    const bool named = top < totals_.tops.size();
    if (!named && top != NAMELESS) return;
    if (kind == Kind::Dir) {
      ++totals_.dirs;
      return;
    }
    ++totals_.files;
    totals_.total_size = saturating_add(totals_.total_size, size);
    allocated_ = saturating_add(allocated_, allocated);
    types_.count(name.type, size);
    if (!named) return;
    totals_.tops[top].size = saturating_add(totals_.tops[top].size, size);
    offer(Candidate{size, name});
  }

  // The largest files are chosen by size while the table is read, and named after
  // it. Among equal sizes the path decides, which is not known yet: files as
  // small as the smallest kept one wait beside the heap (a bounded number), so
  // that the cut can be made by path once they are named.
  void offer(const Candidate& c) {
    if (candidates_.size() < LARGEST_FILES) {
      candidates_.push_back(c);
      std::push_heap(candidates_.begin(), candidates_.end(), ranks_before);
      return;
    }
    const std::uint64_t smallest = candidates_.front().size;
    if (c.size < smallest) return;
    if (c.size == smallest) return tie(c);
    std::pop_heap(candidates_.begin(), candidates_.end(), ranks_before);
    const Candidate out = candidates_.back();
    candidates_.back() = c;
    std::push_heap(candidates_.begin(), candidates_.end(), ranks_before);
    if (candidates_.front().size > out.size) {
      ties_.clear();
    } else {
      tie(out);
    }
  }

  void tie(const Candidate& c) {
    if (ties_.size() < MAX_TIES) ties_.push_back(c);
  }

  // Reads the few records on the candidates' ways up again for their names: the
  // pass kept no name below the root. Candidates close together in the table
  // are read in one piece; a record that changed since is left out, not taken
  // for damage.
  void name_largest(const Path& root) {
    keep_names_ = true;
    candidates_.insert(candidates_.end(), ties_.begin(), ties_.end());
    ties_.clear();
    const std::uint32_t record_size = table_.geometry().record_size;
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& a, const Candidate& b) { return a.name.record < b.name.record; });
    std::vector<std::byte> piece;
    std::vector<std::byte> folder(record_size);
    for (std::size_t i = 0; i < candidates_.size();) {
      const std::size_t first = candidates_[i].name.record;
      std::size_t end = i + 1;
      while (end < candidates_.size() &&
             candidates_[end].name.record - candidates_[end - 1].name.record <= NEAR_RECORDS &&
             candidates_[end].name.record - first < PIECE_RECORDS)
        ++end;
      const std::size_t count = candidates_[end - 1].name.record + 1 - first;
      piece.resize(count * record_size);
      table_.stop_point();
      table_.read_records(first, count, piece);
      for (std::size_t k = i; k < end;) {
        // Every name of one record from one preparation: a record is prepared once.
        const std::size_t n = candidates_[k].name.record;
        std::size_t next = k;
        while (next < end && candidates_[next].name.record == n) ++next;
        name_record(n, std::span(piece).subspan((n - first) * record_size, record_size), k, next, folder, root);
        k = next;
      }
      i = end;
    }
    candidates_.clear();
    keep_names_ = false;
  }

  void name_record(std::size_t n, std::span<std::byte> bytes, std::size_t from, std::size_t to,
                   std::vector<std::byte>& folder, const Path& root) {
    std::vector<FileName> names;
    try {
      if (!read_names(n, bytes)) return;
      names.assign(facts_.names.begin(), facts_.names.begin() + static_cast<std::ptrdiff_t>(facts_.name_count));
    } catch (const Inconsistent&) {
      return;
    }
    for (std::size_t k = from; k < to; ++k) {
      const Candidate& c = candidates_[k];
      if (c.name.index >= names.size()) continue;
      if (std::optional<Path> path = path_of(names[c.name.index], folder, root)) {
        totals_.largest.offer(LargeFile{std::move(*path), c.size});
      }
    }
  }

  // Record n's facts, names below the root included; false once it is no base record in use.
  bool read_names(std::size_t n, std::span<std::byte> bytes) {
    const RecordHeader header = table_.prepare(n, bytes);
    if (!(header.flags & RECORD_IN_USE) || header.base_record != 0) return false;
    read_facts(n, bytes, header);
    return true;
  }

  // The file's path below root; none when a step is no name a folder here can
  // hold (a NUL, "..", a separator, on Windows a drive or stream's ':').
  std::optional<Path> path_of(const FileName& file, std::vector<std::byte>& folder, const Path& root) {
    std::vector<NativeString> steps{native_name(file.name)};
    if (!is_plain_name(steps[0])) return std::nullopt;
    std::uint64_t parent = file.parent;
    while (record_of(parent) != ROOT_RECORD) {
      const auto up = static_cast<std::size_t>(record_of(parent));
      if (steps.size() > MAX_PATH_DEPTH || up >= count_) return std::nullopt;
      auto known = folder_names_.find(up);
      if (known == folder_names_.end()) {
        try {
          table_.read_records(up, 1, folder);
          if (!read_names(up, folder) || facts_.name_count != 1 || !facts_.is_dir) return std::nullopt;
        } catch (const Inconsistent&) {
          return std::nullopt;
        }
        known = folder_names_.emplace(up, std::pair(native_name(facts_.names[0].name), facts_.names[0].parent)).first;
      }
      if (!is_plain_name(known->second.first)) return std::nullopt;
      steps.push_back(known->second.first);
      parent = known->second.second;
    }
    Path path;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) path = join(path, *step);
    // Whatever a delete of this row is built from must stay on the drive.
    const auto below = steps_below(root, join(root, path.native()));
    if (!below || below->size() != steps.size()) return std::nullopt;
    return path;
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
  TypeIds types_;
  std::u16string name_scratch_;
  std::string type_scratch_;
  bool keep_names_ = false;  // names below the root too: only while the largest are named
  std::vector<Candidate> candidates_;
  std::vector<Candidate> ties_;  // as small as the smallest candidate
  std::unordered_map<std::size_t, std::pair<NativeString, std::uint64_t>> folder_names_;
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
