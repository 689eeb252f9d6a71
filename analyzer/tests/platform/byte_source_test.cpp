/*
 * Writes real files into a temporary folder and reads them back through a byte source, comparing
 * with a pattern or a marker known beforehand. A read is all or nothing: a range that ends past
 * the file fails even if it starts inside. Offsets beyond 32 bits and paths that cannot be opened
 * as a file are covered as well.
 */
#include "platform/byte_source.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "temp_dir.hpp"

namespace bc {
namespace {

constexpr std::size_t SIZE = (3u << 20) + 123;  // several bounce buffers, not a whole sector

// The second term shifts the pattern every 4096 bytes. The first alone repeats every 256, so data
// from a wrong block would look right.
std::byte at(std::uint64_t i) { return std::byte((i * 7 + i / 4096) % 256); }

TEST(ByteSource, ReadsAnyRangeInsideTheFileAndNothingPastIt) {
  test::TempDir dir;
  const Path file = dir.path() / "image";
  {
    std::vector<char> bytes(SIZE);
    for (std::size_t i = 0; i < SIZE; ++i) bytes[i] = static_cast<char>(at(i));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the source opens the file.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const auto source = platform::open_byte_source(file);
  ASSERT_NE(source, nullptr);

  struct Case {
    std::uint64_t offset;
    std::size_t length;
    bool ok;
  };
  // The third row crosses the 1 MiB mark. In the last one offset plus length wraps round to 5,
  // which a plain comparison with the file size would accept.
  const Case cases[] = {
      {0, 512, true},
      {3, 5, true},
      {(1u << 20) - 7, 20, true},
      {4095, 4098, true},
      {0, SIZE, true},
      {SIZE - 1, 1, true},
      {SIZE - 5, 10, false},
      {SIZE, 1, false},
      {SIZE + 4096, 8, false},
      {std::numeric_limits<std::uint64_t>::max() - 2, 8, false},
  };
  for (const Case& c : cases) {
    std::vector<std::byte> out(c.length);
    ASSERT_EQ(source->read_at(c.offset, out), c.ok) << c.offset << "+" << c.length;
    if (!c.ok) continue;
    for (std::size_t i = 0; i < c.length; ++i) ASSERT_EQ(out[i], at(c.offset + i)) << c.offset << " at " << i;
  }
}

// Volumes are larger than 32-bit offsets reach: a sparse file with bytes past 4 GiB.
TEST(ByteSource, ReadsPastFourGibibytes) {
  test::TempDir dir;
  const Path file = dir.path() / "large";
  // Cut to 32 bits this offset becomes 1000, where the file holds zeros instead of the mark.
  constexpr std::uint64_t FAR = (std::uint64_t{1} << 32) + 1000;
  constexpr char MARK[] = "far away";
  std::error_code ec;
  { std::ofstream(file, std::ios::binary); }
  std::filesystem::resize_file(file, FAR + 4096, ec);
  if (ec) GTEST_SKIP() << "no sparse file of 4 GiB here: " << ec.message();
  {
    // Opening for both reading and writing keeps the file's length; writing alone would truncate
    // it to nothing.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(FAR));
    out.write(MARK, sizeof MARK);
    ASSERT_TRUE(out.good());
  }
  const auto source = platform::open_byte_source(file);
  ASSERT_NE(source, nullptr);
  std::vector<std::byte> got(sizeof MARK);
  ASSERT_TRUE(source->read_at(FAR, got));
  EXPECT_EQ(std::memcmp(got.data(), MARK, sizeof MARK), 0);
  // Four bytes are left there for a buffer of nine, the mark with its ending zero.
  EXPECT_FALSE(source->read_at(FAR + 4096 - 4, got)) << "past the end";
}

TEST(ByteSource, NothingToOpenGivesNone) {
  test::TempDir dir;
  EXPECT_EQ(platform::open_byte_source(dir.path() / "missing"), nullptr);
  EXPECT_EQ(platform::open_byte_source(dir.path()), nullptr) << "a folder";
}

}  // namespace
}  // namespace bc
