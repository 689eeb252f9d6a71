#pragma once
// The drive's files by type: per extension, how many and how large, kept while
// a scan runs. The table is bounded; what does not fit counts as "others", so
// the types always add up to the scan's own files and total size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// The text after the file name's last dot in lower case. NO_EXTENSION when there
// is no dot, the only dot leads the name or ends it; OTHER_TYPES when the text is
// longer than MAX_EXTENSION_LENGTH or holds anything but ASCII letters, digits,
// '_', '-', '+' and '~'. Any code units whose ASCII range is ASCII: UTF-8,
// UTF-16 (the file table's names) or the system's own.
template <class Char>
std::string_view type_of(std::basic_string_view<Char> file_name, std::string& scratch) {
  const std::size_t dot = file_name.rfind(Char{'.'});
  if (dot == std::basic_string_view<Char>::npos || dot == 0 || dot + 1 == file_name.size()) return NO_EXTENSION;
  const std::basic_string_view<Char> extension = file_name.substr(dot + 1);
  if (extension.size() > MAX_EXTENSION_LENGTH) return OTHER_TYPES;
  scratch.clear();
  for (const Char c : extension) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    if (!lower && !upper && !digit && c != '_' && c != '-' && c != '+' && c != '~') return OTHER_TYPES;
    scratch.push_back(static_cast<char>(upper ? c - 'A' + 'a' : c));
  }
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

}  // namespace bc
