/*
 * Checks that adding file sizes stops at the largest 64-bit value instead of wrapping round to a
 * small one. The arithmetic is tested first on its own, in both argument orders and over lists,
 * and then through a real walk of sparse files so long that three of them pass the limit. That
 * walk needs a file system that takes such lengths, and skips without one.
 */
#include "tree/size_sum.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "scan_helpers.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

using test::by_name;
using test::ChildFacts;
using test::TempDir;

constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t HALF = MAX / 2;  // 2^63 - 1, the largest file length there is

TEST(SizeSum, SaturatesInsteadOfWrapping) {
  struct Case {
    std::uint64_t a, b, sum;
  };
  // HALF + HALF is 2^64 - 2, which still fits, and one more lands exactly on MAX. HALF + 1 twice
  // is 2^64, which would wrap to 0.
  const Case cases[] = {
      {0, 0, 0},         {1, 2, 3},     {HALF, HALF, MAX - 1}, {HALF, HALF + 1, MAX}, {HALF + 1, HALF + 1, MAX},
      {MAX - 1, 1, MAX}, {MAX, 1, MAX}, {1, MAX, MAX},         {MAX, MAX, MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(saturating_add(c.b, c.a), c.sum) << c.b << " + " << c.a;
  }
  struct Sized {
    std::uint64_t size;
  };
  EXPECT_EQ(sum_sizes(std::vector<Sized>{}), 0u);
  EXPECT_EQ(sum_sizes(std::vector<Sized>{{3}, {4}}), 7u);
  EXPECT_EQ(sum_sizes(std::vector<Sized>{{HALF}, {HALF}, {HALF}}), MAX);
  EXPECT_EQ(sum_sizes(std::vector<Sized>{{MAX}, {5}, {0}}), MAX);
}

// A folder where files of 2^63 - 1 bytes can exist: the temporary folder, else a
// memory file system.
std::unique_ptr<TempDir> room_for_huge_files() {
  const std::filesystem::path bases[] = {std::filesystem::temp_directory_path(), "/dev/shm"};
  for (const std::filesystem::path& base : bases) {
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec)) continue;
    auto t = std::make_unique<TempDir>(base);
    const auto probe = t->path() / "probe";
    { std::ofstream(probe, std::ios::binary); }
    // Sets the length without writing data, so the probe needs hardly any space. A file system
    // with a lower limit reports through ec, and the next base is tried.
    std::filesystem::resize_file(probe, HALF, ec);
    if (!ec && std::filesystem::remove(probe, ec)) return t;
  }
  return nullptr;
}

TEST(SizeSum, WalkOfHugeSparseFilesSaturates) {
  const std::unique_ptr<TempDir> t = room_for_huge_files();
  if (!t) GTEST_SKIP() << "no file system here takes a sparse file of 2^63 - 1 bytes";
  const Path r = t->path();
  // Three each: at the root, in one folder, and in sibling folders below one child.
  for (const char* name :
       {"big_a", "big_b", "big_c", "flat/x", "flat/y", "flat/z", "nested/s/x", "nested/t/y", "nested/u/z"}) {
    // In flat the sum overflows among one folder's own files. In nested each of s, t and u holds a
    // single file that fits, so the overflow comes only when the folders' sums are joined.
    test::make_file(r / name, HALF);
  }
  for (std::size_t threads : {1u, 3u}) {
    const ScanResult res = test::scan_now(r, threads);
    EXPECT_EQ(res.total_size, MAX) << "threads " << threads;
    EXPECT_EQ(res.files, 9u);
    const std::map<std::string, ChildFacts> want{
        {"big_a", {HALF, false}}, {"big_b", {HALF, false}}, {"big_c", {HALF, false}},
        {"flat", {MAX, true}},    {"nested", {MAX, true}},
    };
    EXPECT_EQ(by_name(res), want) << "threads " << threads;
  }
}

}  // namespace
}  // namespace bc
