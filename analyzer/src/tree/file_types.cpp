/*
 * Counts files by extension in two stages and a final table. TypeBatch gathers counts in fixed
 * slots without locking, TypeTally::take drains a batch into an ordered map that decides which
 * extensions stay, and TypeTally::result builds a FileTypes from the largest of them. FileTypes
 * can also be filled directly, merged and reduced. Whatever finds no room is added to the others
 * bucket rather than dropped. Nothing here locks, so a tally shared between threads needs its
 * callers to take turns.
 */
#include "tree/file_types.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "tree/size_sum.hpp"

namespace bc {
namespace {

bool is_bucket(std::string_view name) { return name == NO_EXTENSION || name == OTHER_TYPES; }

// FNV-1a: the same on every system and in every build, so which extensions give
// way never depends on where the scan ran.
std::uint64_t name_hash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037u;
  for (const unsigned char c : name) {
    hash ^= c;
    hash *= 1099511628211u;
  }
  return hash;
}

void add_to(TypeTotals& into, TypeTotals more) {
  into.files = saturating_add(into.files, more.files);
  into.bytes = saturating_add(into.bytes, more.bytes);
}

}  // namespace

void FileTypes::add(NativeStringView file_name, std::uint64_t size) {
  add_type(type_of(file_name, scratch_), TypeTotals{1, size});
}

// An extension already in the table keeps counting when the table is full; only a new one goes to
// the others. Which ones get in therefore depends on the order of arrival, unlike in TypeTally.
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

// A name without an entry is taken from the others, where a full table would have put it.
// Subtraction stops at zero instead of wrapping. The part must be a different object, as erasing
// from the map being iterated would break the loop.
void FileTypes::remove(const FileTypes& part) {
  for (const auto& [name, totals] : part.by_name_) {
    auto found = by_name_.find(name);
    if (found == by_name_.end()) found = by_name_.find(OTHER_TYPES);
    if (found == by_name_.end()) continue;
    TypeTotals& have = found->second;
    have.files -= std::min(have.files, totals.files);
    have.bytes -= std::min(have.bytes, totals.bytes);
    if (have.files > 0) continue;
    // Done before the erase, which destroys the name read here; it frees a place for a new
    // extension.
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

TypeBatch::TypeBatch() : slots_(SLOTS) {}

bool TypeBatch::add(NativeStringView file_name, std::uint64_t size) {
  // Zeros after the text: the whole of it compares and hashes as two words.
  std::array<char, MAX_EXTENSION_LENGTH> text{};
  static_assert(sizeof text == 2 * sizeof(std::uint64_t));
  const std::string_view type = type_of(file_name, text);
  const TypeTotals file{1, size};
  // An extension is a view into text, while the two buckets are constants stored elsewhere, so
  // comparing pointers tells them apart.
  if (type.data() != text.data()) {
    add_to(type == NO_EXTENSION ? no_extension_ : others_, file);
    return false;
  }
  std::uint64_t low = 0, high = 0;
  std::memcpy(&low, text.data(), sizeof low);
  std::memcpy(&high, text.data() + sizeof low, sizeof high);
  const std::uint64_t mixed = (low ^ (high * 0xff51afd7ed558ccdu)) * 0x9e3779b97f4a7c15u;
  // Linear probing from bits 32 to 39 of the product. It ends at a match or a free slot, so the
  // batch must be emptied before its slots run out.
  for (std::size_t i = static_cast<std::size_t>(mixed >> 32) % SLOTS;; i = (i + 1) % SLOTS) {
    Slot& slot = slots_[i];
    if (slot.low == low && slot.high == high && slot.length == type.size()) {
      add_to(slot.totals, file);
      return false;
    }
    if (slot.length == 0) {
      slot = Slot{file, low, high, static_cast<std::uint8_t>(type.size())};
      // The file is already counted when this returns true, so it must not be added again. Only a
      // new extension can give true: after the 128th, a file of a known type gives false.
      return ++used_ >= TYPES;
    }
  }
}

void TypeBatch::clear() {
  // The buckets take no slots, so they are reset even when used_ is 0.
  if (used_ > 0) std::fill(slots_.begin(), slots_.end(), Slot{});
  used_ = 0;
  no_extension_ = {};
  others_ = {};
}

TypeTally::TypeTally(std::size_t counted, std::size_t shown) : counted_(counted), shown_(shown) {}

void TypeTally::add(std::string_view name, TypeTotals totals) {
  if (name == NO_EXTENSION) return add_to(no_extension_, totals);
  if (name == OTHER_TYPES) return add_to(others_, totals);
  const KeyView key{name_hash(name), name};
  // Equality counts as having given way, so a dropped extension never returns with only part of
  // its files. With room for 2 and "c" and "h" kept, "cpp" enters and is dropped at once; later
  // "cpp" and "java" both stop here.
  if (given_way_ && !Before{}(key, *given_way_)) return add_to(others_, totals);
  const auto at = kept_.lower_bound(key);
  if (at != kept_.end() && !Before{}(key, at->first)) return add_to(at->second, totals);
  kept_.emplace_hint(at, Key{key.hash, std::string(name)}, totals);
  if (kept_.size() <= counted_) return;
  // What the last one counted so far goes with it, so that it is nowhere but in the others.
  auto last = kept_.extract(std::prev(kept_.end()));
  // The limit is exceeded by one entry at most, so removing the last restores it. That entry
  // precedes any earlier given_way_, so the bound only moves forward in the order.
  add_to(others_, last.mapped());
  given_way_ = std::move(last.key());
}

void TypeTally::take(TypeBatch& batch) {
  batch.each([this](std::string_view name, TypeTotals totals) { add(name, totals); });
  batch.clear();
}

FileTypes TypeTally::result() const {
  // The names are views into the keys of kept_, which stays unchanged here.
  std::vector<std::pair<std::string_view, TypeTotals>> largest;
  largest.reserve(kept_.size());
  for (const auto& [key, totals] : kept_) largest.emplace_back(key.name, totals);
  std::sort(largest.begin(), largest.end(), [](const auto& a, const auto& b) {
    if (a.second.bytes != b.second.bytes) return a.second.bytes > b.second.bytes;
    return a.first < b.first;
  });
  FileTypes out;
  TypeTotals others = others_;
  for (std::size_t i = 0; i < largest.size(); ++i) {
    if (i < shown_) {
      out.add_type(largest[i].first, largest[i].second);
    } else {
      add_to(others, largest[i].second);
    }
  }
  if (no_extension_ != TypeTotals{}) out.add_type(NO_EXTENSION, no_extension_);
  if (others != TypeTotals{}) out.add_type(OTHER_TYPES, others);
  return out;
}

}  // namespace bc
