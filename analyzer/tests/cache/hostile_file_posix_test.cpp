// Whatever is planted at the cache path, start-up reads nothing but a regular
// file: it never waits for a writer and never reads an endless device.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>

#include "cache/cache_file.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;

class HostileCacheFile : public ::testing::Test {
 protected:
  void SetUp() override {
    test::isolate_cache(env, (dir.path() / "ProgramData").string());
    fs::create_directories(file().parent_path());
  }
  fs::path file() const { return dir.path() / "ProgramData" / "Brindlecrest" / "config"; }
  fs::path exe_dir() const { return dir.path() / "exe"; }

  test::TempDir dir;
  test::ScopedEnv env;
};

TEST_F(HostileCacheFile, FifoIsNotWaitedFor) {
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  auto loaded = std::async(std::launch::async, [&] { return load_cache(exe_dir()); });
  if (loaded.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    // Let a reader that waits for a writer go, so that the test ends.
    const int writer = ::open(file().c_str(), O_WRONLY);
    if (writer >= 0) ::close(writer);
    ADD_FAILURE() << "load_cache waited for a writer to the FIFO";
  }
  EXPECT_FALSE(loaded.get().has_value());
}

TEST_F(HostileCacheFile, DeviceBehindALinkIsNotRead) {
  for (const char* device : {"/dev/zero", "/dev/null"}) {
    fs::remove(file());
    fs::create_symlink(device, file());
    EXPECT_FALSE(load_cache(exe_dir()).has_value()) << device;
  }
}

TEST_F(HostileCacheFile, LinkToARegularFileIsFollowed) {
  const fs::path real = dir.path() / "real";
  std::ofstream(real, std::ios::binary) << "drive = /\nfiles = 3\n";
  fs::create_symlink(real, file());
  const auto cached = load_cache(exe_dir());
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(cached->figures.files, 3u);
}

}  // namespace
}  // namespace bc
