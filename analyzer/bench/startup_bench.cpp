// Time of App::create with a given file in the cache's place, to show that no
// file there (a FIFO, a device, a huge or damaged file) delays the first frame.
// Usage: startup_bench <file to put at the cache path | -> ; peak memory: /usr/bin/time -v.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "app/app.hpp"
#include "cache/cache_file.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: startup_bench <cache file | ->\n");
    return 2;
  }
  const fs::path work = fs::temp_directory_path() / ("bc-startup-bench-" + std::to_string(std::random_device{}()));
  const fs::path drive = work / "drive";
  fs::create_directories(drive);
  const fs::path program_data = work / "ProgramData";
  ::setenv("ProgramData", program_data.c_str(), 1);
  const std::string source = argv[1];
  if (source != "-") {
    const fs::path config = bc::cache_path(work / "exe");
    fs::create_directories(config.parent_path());
    // A link: the bench leaves the given file (or FIFO, or device) where it is.
    fs::create_symlink(fs::absolute(source), config);
  }

  const auto start = std::chrono::steady_clock::now();
  const bc::App app = bc::App::create(bc::StartupEnv{work / "exe", {drive.string()}, bc::unix_now()});
  const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  std::printf("App::create %.1f ms, %s, %zu cached children\n", ms,
              app.scanning ? "scanning (cache not used)" : "cache used",
              app.root ? app.root->children.size() : std::size_t{0});
  std::fflush(stdout);
  std::error_code ignored;
  fs::remove_all(work, ignored);
  std::_Exit(0);  // the first scan's detached thread is not waited for
}
