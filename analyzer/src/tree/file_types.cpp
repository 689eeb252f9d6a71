#include "tree/file_types.hpp"

#include <algorithm>

#include "tree/size_sum.hpp"

namespace bc {
namespace {

bool is_bucket(std::string_view name) { return name == NO_EXTENSION || name == OTHER_TYPES; }

void add_to(TypeTotals& into, TypeTotals more) {
  into.files = saturating_add(into.files, more.files);
  into.bytes = saturating_add(into.bytes, more.bytes);
}

}  // namespace

void FileTypes::add(NativeStringView file_name, std::uint64_t size) {
  add_type(type_of(file_name, scratch_), TypeTotals{1, size});
}

void FileTypes::add_type(std::string_view name, TypeTotals totals) {
  if (auto found = by_name_.find(name); found != by_name_.end()) {
    add_to(found->second, totals);
    return;
  }
  // The buckets always have room: they are what a full table falls back to.
  if (!is_bucket(name)) {
    if (extensions_ >= MAX_FILE_TYPES) return add_type(OTHER_TYPES, totals);
    ++extensions_;
  }
  add_to(by_name_[std::string(name)], totals);
}

void FileTypes::merge(const FileTypes& other) {
  for (const auto& [name, totals] : other.by_name_) add_type(name, totals);
}

void FileTypes::remove(const FileTypes& part) {
  for (const auto& [name, totals] : part.by_name_) {
    auto found = by_name_.find(name);
    if (found == by_name_.end()) found = by_name_.find(OTHER_TYPES);
    if (found == by_name_.end()) continue;
    TypeTotals& have = found->second;
    have.files -= std::min(have.files, totals.files);
    have.bytes -= std::min(have.bytes, totals.bytes);
    if (have.files > 0) continue;
    if (!is_bucket(found->first)) --extensions_;
    by_name_.erase(found);
  }
}

TypeTotals FileTypes::total() const {
  TypeTotals sum;
  for (const auto& entry : by_name_) add_to(sum, entry.second);
  return sum;
}

std::vector<FileType> FileTypes::sorted() const {
  std::vector<FileType> out;
  out.reserve(by_name_.size());
  for (const auto& [name, totals] : by_name_) out.push_back(FileType{name, totals});
  std::sort(out.begin(), out.end(), [](const FileType& a, const FileType& b) {
    if (a.totals.bytes != b.totals.bytes) return a.totals.bytes > b.totals.bytes;
    return a.name < b.name;
  });
  return out;
}

}  // namespace bc
