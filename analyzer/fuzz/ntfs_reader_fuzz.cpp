// The file-table reader on any bytes taken as a whole volume: a refusal or sums
// that hang together, the same on a second read, never a crash.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <variant>

#include "fuzz_check.hpp"
#include "ntfs/volume.hpp"
#include "tree/size_sum.hpp"

namespace {

using namespace bc;

using fuzz::check;

// Presents the fuzzer's input as a volume without copying it, so it must not outlive the buffer
// libFuzzer passed in.
class InputSource : public platform::ByteSource {
 public:
  InputSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool read_at(std::uint64_t offset, std::span<std::byte> out) override {
    // The offset is tested first so that size_ - offset cannot wrap. With 10 bytes, a read of 4 at
    // offset 8 fails because 4 > 2; a read that doesn't fit is refused whole, never shortened.
    if (offset > size_ || out.size() > size_ - offset) return false;
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!out.empty()) std::memcpy(out.data(), data_ + offset, out.size());
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputSource source(data, size);
  ScanProgress progress;
  const auto first = ntfs::read_volume(source, "/v", &progress);
  // A refusal ends the run here, since everything below needs the ScanResult alternative.
  if (const auto* refusal = std::get_if<ntfs::Refusal>(&first)) {
    check(!refusal->reason.empty() && refusal->reason.find('\n') == std::string::npos, "a refusal is one line");
    return 0;
  }
  const ScanResult& r = std::get<ScanResult>(first);
  check(r.children.size() <= MAX_CHILDREN, "at most 300 children");
  // The strict comparison lets children of equal size stand in either order.
  check(std::is_sorted(r.children.begin(), r.children.end(),
                       [](const ScanEntry& a, const ScanEntry& b) { return a.size > b.size; }),
        "children largest first");
  // Sums saturate like the walk's; each size alone stays below 2^63.
  check(sum_sizes(r.children) <= r.total_size, "children hold no more than the total");
  for (const ScanEntry& c : r.children) check(c.size < (std::uint64_t{1} << 63) || c.is_dir, "file sizes stay signed");
  check(r.children.size() <= r.files + r.dirs, "every child is counted");
  // The lists count what the sums count, and name only what lies below the root.
  TypeTotals types;
  for (const FileType& type : r.lists.types) {
    types.files += type.totals.files;
    // Added with saturation because total_size saturates too; a plain sum could wrap and differ
    // from it.
    types.bytes = saturating_add(types.bytes, type.totals.bytes);
  }
  check(types.files == r.files && types.bytes == r.total_size, "the types add up to the sums");
  check(r.lists.largest.size() <= std::min<std::uint64_t>(r.files, LARGEST_FILES), "at most the files counted");
  check(std::is_sorted(r.lists.largest.begin(), r.lists.largest.end(), ranks_before), "largest files in order");
  for (const LargeFile& file : r.lists.largest) {
    check(!file.path.empty() && file.path.is_relative(), "a largest file's path is relative");
    // Joined to the root and taken apart again, so a path that leads elsewhere shows up as no
    // steps at all.
    const auto steps = steps_below(r.root, join(r.root, file.path.native()));
    check(steps && !steps->empty(), "a largest file lies below the root, one plain name a step");
  }
  for (const ScanEntry& c : r.children) {
    const auto steps = steps_below(r.root, c.path);
    check(steps && steps->size() == 1, "a child is one plain name below the root");
  }
  const ScanCounts seen = progress.snapshot();
  check(seen.files == r.files && seen.dirs == r.dirs && seen.bytes == r.total_size, "progress ends at the sums");

  // The source keeps no read position, so this read starts from the same state as the first. It
  // gets no progress object.
  const auto second = ntfs::read_volume(source, "/v");
  const auto* again = std::get_if<ScanResult>(&second);
  // The null test comes first, and a failed check aborts, so the lists can be compared below
  // through the same pointer.
  check(again && again->files == r.files && again->dirs == r.dirs && again->total_size == r.total_size &&
            again->children.size() == r.children.size(),
        "a second read gives the same sums");
  check(again->lists == r.lists, "a second read gives the same lists");
  return 0;
}
