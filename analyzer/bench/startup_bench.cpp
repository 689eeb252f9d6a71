// Start-up time.
//   startup_bench <file to put at the cache path | ->
//     App::create alone, with that file in the cache's place: no file there (a
//     FIFO, a device, a huge or damaged file) may delay the first frame.
//   startup_bench --window cache
//     The real window from a fresh cache of 300 folders: when the window appears,
//     how long it then waits for its first drawn frame, and when that frame came.
//   startup_bench --window scan <root>
//     The real window at a first start (no cache) that scans root: the same
//     times, how far the scan had come by the first drawn frame, how often
//     the window drew while the scan ran, and the scan's own time (job_ms, what
//     scan_bench prints as scan_ms for the same scan).
// The window needs a display (xvfb-run -a); startup-bench runs every case and compares builds.
// Peak memory: /usr/bin/time -v.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "app/app.hpp"
#include "cache/cache_file.hpp"
#include "tree/u128.hpp"
#include "window/window.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point process_start = Clock::now();

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A temporary folder with ProgramData pointed into it, so no cache of the user's is seen.
fs::path isolated_work() {
  const fs::path work = fs::temp_directory_path() / ("bc-startup-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(work / "drive");
  ::setenv("ProgramData", (work / "ProgramData").c_str(), 1);
  return work;
}

[[noreturn]] void finish(const fs::path& work, int code) {
  std::fflush(stdout);
  std::error_code ignored;
  fs::remove_all(work, ignored);
  std::_Exit(code);  // scan jobs still walking are not waited for
}

int time_app_create(const std::string& source) {
  const fs::path work = isolated_work();
  if (source != "-") {
    const fs::path config = bc::cache_path(work / "exe");
    fs::create_directories(config.parent_path());
    // A link: the bench leaves the given file (or FIFO, or device) where it is.
    fs::create_symlink(fs::absolute(source), config);
  }
  const auto start = Clock::now();
  const bc::App app = bc::App::create(bc::StartupEnv{work / "exe", {(work / "drive").string()}, bc::unix_now()});
  std::printf("App::create %.1f ms, %s, %zu cached children\n", ms_between(start, Clock::now()),
              app.scanning ? "scanning (cache not used)" : "cache used",
              app.root ? app.root->children.size() : std::size_t{0});
  finish(work, 0);
}

// A cache as a whole-drive scan of a full drive leaves it: 300 folders, Latin and Cyrillic names.
void write_fresh_cache(const fs::path& work) {
  const bc::Path drive = work / "drive";
  bc::TreeNode root = bc::root_node(drive);
  for (int i = 0; i < 300; ++i) {
    const bc::Path path = drive / ((i % 2 ? "Папка " : "folder ") + std::to_string(i));
    const std::uint64_t size = (std::uint64_t{300} - static_cast<std::uint64_t>(i)) << 24;
    root.children.push_back(bc::node_from_entry(bc::ScanEntry{bc::display_name(path), path, size, true}));
    root.size += size;
  }
  bc::save_cache(drive, bc::ScanFigures{std::uint64_t{1} << 40, std::uint64_t{1} << 38, 1234567, 98765, bc::U128(4321)},
                 bc::unix_now(), work / "exe", &root);
}

struct WindowTimes {
  std::optional<Clock::time_point> shown;
  std::optional<Clock::time_point> first_drawn;
  bc::ScanCounts at_first_frame;
  bool scanning_at_first_frame = false;
  // Frames drawn while the scan ran, and the longest wait between two of them.
  int scan_frames = 0;
  double longest_gap_ms = 0.0;
  std::optional<Clock::time_point> last_drawn;
  std::optional<Clock::time_point> scan_done;
  // The job's own time, as scan_bench prints it for the same scan.
  double job_ms = 0.0;
};

int time_window(bool from_cache, const std::string& scan_root) {
  const fs::path work = isolated_work();
  bc::window::WindowWatch watch;
  if (from_cache) {
    write_fresh_cache(work);
    watch.env = bc::StartupEnv{work / "exe", {(work / "drive").string()}, bc::unix_now()};
  } else {
    watch.env = bc::StartupEnv{work / "exe", {scan_root}, bc::unix_now()};
  }
  WindowTimes times;
  watch.shown = [&times] { times.shown = Clock::now(); };
  watch.presented = [&times](const bc::App& app) {
    const auto now = Clock::now();
    if (!times.first_drawn) {
      times.first_drawn = now;
      times.at_first_frame = app.scan_shown;
      times.scanning_at_first_frame = app.scanning;
    } else if (app.scanning || !times.scan_done) {
      ++times.scan_frames;
      times.longest_gap_ms = std::max(times.longest_gap_ms, ms_between(*times.last_drawn, now));
    }
    times.last_drawn = now;
    if (!app.scanning && !times.scan_done) {
      times.scan_done = now;
      times.job_ms = bc::to_double(app.figures.scan_ms);
    }
    return app.scanning;  // the window closes once the first frame is drawn and no scan runs
  };
  if (const std::optional<std::string> error = bc::window::run_window(watch)) {
    std::fprintf(stderr, "window failed: %s\n", error->c_str());
    finish(work, 1);
  }
  if (!times.shown || !times.first_drawn) {
    std::fprintf(stderr, "the window closed before its first frame\n");
    finish(work, 1);
  }
  std::printf("shown_ms=%.1f first_frame_ms=%.1f drawn_ms=%.1f", ms_between(process_start, *times.shown),
              ms_between(*times.shown, *times.first_drawn), ms_between(process_start, *times.first_drawn));
  if (!from_cache) {
    std::printf(
        " files_at_first_frame=%llu scanning_at_first_frame=%d scan_frames=%d longest_gap_ms=%.1f scan_ms=%.1f "
        "job_ms=%.0f",
        static_cast<unsigned long long>(times.at_first_frame.files), times.scanning_at_first_frame ? 1 : 0,
        times.scan_frames, times.longest_gap_ms, ms_between(*times.shown, *times.scan_done), times.job_ms);
  }
  std::printf("\n");
  finish(work, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc == 2 && mode != "--window") return time_app_create(mode);
  if (argc == 3 && mode == "--window" && std::string(argv[2]) == "cache") return time_window(true, "");
  if (argc == 4 && mode == "--window" && std::string(argv[2]) == "scan") return time_window(false, argv[3]);
  std::fprintf(stderr, "usage: startup_bench <cache file | -> | --window cache | --window scan <root>\n");
  return 2;
}
