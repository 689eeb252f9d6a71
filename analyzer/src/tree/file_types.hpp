#pragma once
// The drive's files by type: per extension, how many and how large, kept while
// a scan runs. The table is bounded; what does not fit counts as "others", so
// the types always add up to the scan's own files and total size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/paths.hpp"

namespace bc {

inline constexpr std::size_t MAX_FILE_TYPES = 2000;
inline constexpr std::size_t MAX_EXTENSION_LENGTH = 16;
inline constexpr std::string_view NO_EXTENSION = "(без расширения)";
inline constexpr std::string_view OTHER_TYPES = "(другие)";

struct TypeTotals {
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;  // saturating, like every size sum
  friend bool operator==(const TypeTotals&, const TypeTotals&) = default;
};

struct FileType {
  std::string name;  // the extension in lower case, NO_EXTENSION or OTHER_TYPES
  TypeTotals totals;
  friend bool operator==(const FileType&, const FileType&) = default;
};

// Each ASCII character an extension may hold, as it is kept (in lower case);
// '\0' for the others.
inline constexpr std::array<char, 128> EXTENSION_CHARACTERS = [] {
  std::array<char, 128> table{};
  for (char c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = c;
  for (char c = 'a'; c <= 'z'; ++c) {
    table[static_cast<std::size_t>(c)] = c;
    table[static_cast<std::size_t>(c - 'a' + 'A')] = c;
  }
  for (const char c : {'_', '-', '+', '~'}) table[static_cast<std::size_t>(c)] = c;
  return table;
}();

// The text after the file name's last dot in lower case, put in text. NO_EXTENSION
// when there is no dot, the only dot leads the name or ends it; OTHER_TYPES when
// the text is longer than MAX_EXTENSION_LENGTH or holds anything but ASCII
// letters, digits, '_', '-', '+' and '~'. Any code units whose ASCII range is
// ASCII: UTF-8, UTF-16 (the file table's names) or the system's own.
template <class Char>
std::string_view type_of(std::basic_string_view<Char> file_name, std::array<char, MAX_EXTENSION_LENGTH>& text) {
  std::size_t start = file_name.size();  // just after the last dot, 0 when there is none
  while (start > 0 && file_name[start - 1] != Char{'.'}) --start;
  if (start <= 1 || start == file_name.size()) return NO_EXTENSION;
  const std::size_t length = file_name.size() - start;
  if (length > MAX_EXTENSION_LENGTH) return OTHER_TYPES;
  for (std::size_t i = 0; i < length; ++i) {
    const auto unit = static_cast<std::make_unsigned_t<Char>>(file_name[start + i]);
    const char kept = unit < EXTENSION_CHARACTERS.size() ? EXTENSION_CHARACTERS[unit] : '\0';
    if (kept == '\0') return OTHER_TYPES;
    text[i] = kept;
  }
  return {text.data(), length};
}

// The same, the extension kept in scratch.
template <class Char>
std::string_view type_of(std::basic_string_view<Char> file_name, std::string& scratch) {
  std::array<char, MAX_EXTENSION_LENGTH> text;
  const std::string_view type = type_of(file_name, text);
  if (type.data() != text.data()) return type;
  scratch.assign(type);
  return scratch;
}

class FileTypes {
 public:
  void add(NativeStringView file_name, std::uint64_t size);
  // Adds totals under a type's name as type_of gives it.
  void add_type(std::string_view name, TypeTotals totals);
  void merge(const FileTypes& other);
  // Takes away what a part of the drive held before it was scanned again; a type
  // left with no files is dropped.
  void remove(const FileTypes& part);

  TypeTotals total() const;
  std::size_t size() const { return by_name_.size(); }

  // Largest bytes first, ties by name.
  std::vector<FileType> sorted() const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, TypeTotals, Hash, std::equal_to<>> by_name_;
  std::size_t extensions_ = 0;  // entries other than the two buckets
  std::string scratch_;         // the lower-case extension of the file being added, without a new allocation each
};

// One scan thread's files by type since it last handed them over: a few types
// in a table of fixed room, so that counting a file costs a short hash and no
// allocation. It never overflows: it is handed to the scan's TypeTally once full.
class TypeBatch {
 public:
  static constexpr std::size_t TYPES = 128;

  TypeBatch();
  // Counts a file; true once the batch holds TYPES extensions and is to be handed over.
  bool add(NativeStringView file_name, std::uint64_t size);
  // Calls f(name, totals) for each type counted since the batch was last emptied.
  template <class F>
  void each(F&& f) const {
    for (const Slot& slot : slots_) {
      if (slot.length == 0) continue;
      char text[2 * sizeof(std::uint64_t)];
      std::memcpy(text, &slot.low, sizeof slot.low);
      std::memcpy(text + sizeof slot.low, &slot.high, sizeof slot.high);
      f(std::string_view(text, slot.length), slot.totals);
    }
    if (no_extension_ != TypeTotals{}) f(NO_EXTENSION, no_extension_);
    if (others_ != TypeTotals{}) f(OTHER_TYPES, others_);
  }
  void clear();

 private:
  friend class TypeTally;
  struct Slot {
    TypeTotals totals;
    std::uint64_t low = 0, high = 0;  // the extension's text and zeros after it
    std::uint8_t length = 0;          // 0: free
  };
  // Never more than half full, so that a probe stays short.
  static constexpr std::size_t SLOTS = 2 * TYPES;

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  TypeTotals no_extension_;
  TypeTotals others_;
};

// Extensions a scan counts one by one before some must give way.
inline constexpr std::size_t COUNTED_TYPES = 4 * MAX_FILE_TYPES;

// The file types of a whole scan, however its files are split into parts and in
// whatever order the parts come: the result depends on the files alone. Every
// extension is counted exactly until more than `counted` are known; then they
// give way in a fixed order, longer names before shorter ones and among equal
// lengths by a hash of the name, and the files of one that gave way, earlier and
// later, count as others. So the extensions left are always the `counted` last
// to give way among all the scan's, each with all its files.
class TypeTally {
 public:
  explicit TypeTally(std::size_t counted = COUNTED_TYPES, std::size_t shown = MAX_FILE_TYPES);

  // Adds totals under a type's name as type_of gives it.
  void add(std::string_view name, TypeTotals totals);
  // Adds a batch and leaves it empty.
  void take(TypeBatch& batch);

  // The `shown` largest extensions by bytes, ties by name, and the two buckets;
  // the other extensions count as others.
  FileTypes result() const;

 private:
  struct Key {
    std::uint64_t hash = 0;
    std::string name;
  };
  struct KeyView {
    std::uint64_t hash = 0;
    std::string_view name;
  };
  // The order in which extensions are kept: the last gives way first.
  struct Before {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
      if (a.hash != b.hash) return a.hash < b.hash;
      return std::string_view(a.name) < std::string_view(b.name);
    }
  };

  std::size_t counted_;
  std::size_t shown_;
  std::map<Key, TypeTotals, Before> kept_;
  std::optional<Key> given_way_;  // the first in the order that gave way: none after it is kept
  TypeTotals no_extension_;
  TypeTotals others_;
};

}  // namespace bc
