#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/read_file.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

// Opened without waiting and refused by its type: a FIFO with no writer would
// block a plain open for ever, and /dev/zero never ends.
TEST(ReadRegularFilePosix, NoFifoNoDevice) {
  test::TempDir dir;
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(platform::read_regular_file(fifo, 1000), std::nullopt);
  EXPECT_EQ(platform::read_regular_file("/dev/zero", 1000), std::nullopt);
  EXPECT_EQ(platform::read_regular_file("/dev/null", 1000), std::nullopt);
}

}  // namespace
}  // namespace bc
