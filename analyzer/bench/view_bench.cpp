// What a frame costs in each view of the central panel for a folder of 300
// children (80 tiles, 14 slices and the rest, 200 list rows). Runs headless (no
// window, no GPU): ImGui's NewFrame, the work of the frame and Render, which is
// everything the program does per frame before the back end uploads the vertices.
//
// Then the same with the largest child named with 10 MB of text, and with that
// child opened. Last the files and types views with full lists: 1,000 files
// (at the drive's root, in a folder holding half of them, and of one type) and
// 1,000 types.
//
//   view_bench [--frames N] [--huge-frames N]
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "frame_timer.hpp"
#include "ui/context.hpp"
#include "window/host.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t WIDTH = 300;

// 300 entries, folders and files alternating, sizes falling off like a real folder's.
bc::TreeNode folder(const bc::Path& path) {
  bc::TreeNode node = bc::root_node(path);
  node.loaded = true;
  std::uint64_t size = 1ull << 36;
  for (std::size_t i = 0; i < WIDTH; ++i) {
    const std::string name = (i % 2 == 0 ? "папка-" : "file-") + std::to_string(i) + ".data";
    bc::ScanEntry entry{name, path / name, size, i % 2 == 0};
    node.children.push_back(bc::node_from_entry(entry));
    node.size += size;
    size = size - size / 12;
  }
  return node;
}

// A full set of lists: 1,000 files, every other one in "half/", of ten types, and
// 1,000 types.
bc::DriveLists full_lists() {
  bc::DriveLists lists;
  std::uint64_t size = 1ull << 34;
  for (std::size_t i = 0; i < bc::LARGEST_FILES; ++i) {
    const std::string folder = i % 2 == 0 ? "half/папка-" + std::to_string(i % 7) : "other";
    const std::string name = "file-" + std::to_string(i) + ".t" + std::to_string(i % 10);
    lists.largest.push_back({bc::path_from_utf8(folder + "/" + name), size});
    size -= size / 500;
  }
  for (std::size_t i = 0; i < 1000; ++i) {
    lists.types.push_back({"t" + std::to_string(i), {i + 1, (1000 - i) * (1ull << 24)}});
  }
  return lists;
}

using bc::bench::Figures;
using bc::bench::time_frames;

void report(const std::string& what, const Figures& f) {
  std::printf("%-40s median %8.1f us   p95 %8.1f us   mean %8.1f us   %6d vertices\n", what.c_str(), f.median_us,
              f.p95_us, f.mean_us, ImGui::GetDrawData() != nullptr ? ImGui::GetDrawData()->TotalVtxCount : 0);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 300;
  int huge_frames = 30;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0)
      frames = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--huge-frames") == 0)
      huge_frames = std::max(1, std::atoi(argv[++i]));
  }

  // The pointer rests over the central panel, so hover is part of the cost.
  bc::bench::start_headless(ImVec2(700.0f, 300.0f));

  const bc::Path drive = bc::path_from_utf8("/bench");
  bc::App app;
  app.drive = drive;
  app.current = drive;
  app.root = folder(drive);
  bc::window::ImGuiHost host;
  std::printf("folder of %zu children, %d frames of 1040 x 660\n", WIDTH, frames);

  struct View {
    bc::ViewMode mode;
    const char* name;
  };
  const View views[] = {
      {bc::ViewMode::Tiles, "tiles"}, {bc::ViewMode::Circles, "circles"}, {bc::ViewMode::List, "list"}};
  for (const View& view : views) {
    app.view = view.mode;
    const auto central = [&] { host.central_panel(bc::central_inputs(app)); };
    time_frames(10, central);
    report(std::string("central panel alone, ") + view.name, time_frames(frames, central));
    const auto whole = [&] { app.update(host); };
    time_frames(10, whole);
    report(std::string("whole frame, ") + view.name, time_frames(frames, whole));
  }

  // Its tile label, legend row and list row all show the name.
  bc::TreeNode& largest = app.root->children.front();
  largest.name = bc::bench::huge_name();
  largest.path = drive / largest.name;
  std::printf("the largest child named with %zu bytes, %d frames\n", app.root->children.front().name.size(),
              huge_frames);
  for (const View& view : views) {
    app.view = view.mode;
    const auto central = [&] { host.central_panel(bc::central_inputs(app)); };
    time_frames(1, central);
    report(std::string("central panel alone, ") + view.name + ", 10 MB name", time_frames(huge_frames, central));
  }

  // Opened itself: the header names the folder by its path.
  app.current = largest.path;
  const auto central = [&] { host.central_panel(bc::central_inputs(app)); };
  time_frames(1, central);
  report("central panel alone, 10 MB name opened", time_frames(huge_frames, central));

  app.root = folder(drive);  // without the 10 MB name, which the tree's lookup of the folder would pay for
  app.current = drive;
  app.lists = full_lists();
  struct ListCase {
    bc::ViewMode mode;
    const char* folder;
    std::optional<std::string> type;
    const char* name;
  };
  const ListCase list_cases[] = {
      {bc::ViewMode::Files, "/bench", std::nullopt, "files, drive root"},
      {bc::ViewMode::Files, "/bench/half", std::nullopt, "files, half of them"},
      {bc::ViewMode::Types, "/bench", std::nullopt, "types"},
      {bc::ViewMode::Types, "/bench", "t3", "types, one type's files"},
  };
  std::printf("lists of %zu files and %zu types, %d frames\n", app.lists->largest.size(), app.lists->types.size(),
              frames);
  for (const ListCase& c : list_cases) {
    app.view = c.mode;
    app.current = bc::path_from_utf8(c.folder);
    app.type_filter = c.type;
    // The tree needs the folder for the header.
    if (bc::find_node(*app.root, app.current) == nullptr) {
      bc::TreeNode half = bc::root_node(app.current);
      half.loaded = true;
      app.root->children.push_back(std::move(half));
    }
    const auto central = [&] { host.central_panel(bc::central_inputs(app)); };
    time_frames(10, central);
    report(std::string("central panel alone, ") + c.name, time_frames(frames, central));
  }

  ImGui::DestroyContext();
  return 0;
}
