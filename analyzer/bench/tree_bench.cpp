// What a frame costs with a large open folder tree: 300 children at the top and
// three folders opened one inside the other, each with 300 children (1200 rows).
// Runs headless (no window, no GPU): ImGui's NewFrame, the work of the frame and
// Render, which is everything the program does per frame before the back end
// uploads the vertices.
//
// Then the tree closed again, its first row named with 10 MB of text.
//
//   tree_bench [--frames N] [--huge-frames N]
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "frame_timer.hpp"
#include "ui/context.hpp"
#include "views/folder_tree.hpp"
#include "window/host.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t WIDTH = 300;
constexpr int OPEN_LEVELS = 3;

// 300 entries below parent, folders and files alternating, largest first.
std::vector<bc::TreeNode> children_of(const bc::Path& parent, std::uint64_t largest) {
  std::vector<bc::TreeNode> nodes;
  for (std::size_t i = 0; i < WIDTH; ++i) {
    const std::string name = (i % 2 == 0 ? "папка-" : "file-") + std::to_string(i);
    bc::ScanEntry entry{name, parent / name, largest - largest / WIDTH * i, i % 2 == 0};
    nodes.push_back(bc::node_from_entry(entry));
  }
  return nodes;
}

bc::TreeNode big_tree(const bc::Path& drive, std::size_t& rows) {
  bc::TreeNode root = bc::root_node(drive);
  root.loaded = true;
  root.children = children_of(drive, 1ull << 40);
  rows = WIDTH;
  bc::TreeNode* open = &root;
  for (int level = 0; level < OPEN_LEVELS; ++level) {
    bc::TreeNode& folder = open->children.front();
    folder.expanded = true;
    folder.loaded = true;
    folder.children = children_of(folder.path, folder.size);
    rows += WIDTH;
    open = &folder;
  }
  return root;
}

using bc::bench::Figures;
using bc::bench::time_frames;

void report(const char* what, const Figures& f) {
  std::printf("%-44s median %8.1f us   p95 %8.1f us   mean %8.1f us\n", what, f.median_us, f.p95_us, f.mean_us);
}

int vertices() {
  const ImDrawData* data = ImGui::GetDrawData();
  return data != nullptr ? data->TotalVtxCount : 0;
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

  // The pointer rests over a row, so hover is part of the cost.
  bc::bench::start_headless(ImVec2(150.0f, 200.0f));

  const bc::Path drive = bc::path_from_utf8("/bench");
  std::size_t rows = 0;
  bc::App app;
  app.drive = drive;
  app.current = drive;
  app.root = big_tree(drive, rows);
  const bc::TreeNode& root = *app.root;
  bc::window::ImGuiHost host;
  std::printf("tree: %zu rows (%zu at the top, %d folders open with %zu each), %d frames of 1040 x 660\n", rows, WIDTH,
              OPEN_LEVELS, WIDTH, frames);

  std::optional<bc::Command> action;
  const auto tree_only = [&] {
    action.reset();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(320.0f, 600.0f));
    ImGui::Begin("folders", nullptr, ImGuiWindowFlags_NoDecoration);
    if (ImGui::BeginChild("tree")) bc::draw_folder_tree(root, 1ull << 40, app.current, action);
    ImGui::EndChild();
    ImGui::End();
  };
  time_frames(10, tree_only);
  report("folder tree alone (1200 rows)", time_frames(frames, tree_only));
  std::printf("%-44s %d vertices\n", "", vertices());

  const auto whole = [&] { app.update(host); };
  time_frames(10, whole);
  report("whole frame: App::update with every panel", time_frames(frames, whole));
  std::printf("%-44s %d vertices\n", "", vertices());

  app.root->children.front().expanded = false;
  time_frames(10, whole);
  report("whole frame, tree closed (300 rows)", time_frames(frames, whole));

  bc::TreeNode& first = app.root->children.front();
  first.name = bc::bench::huge_name();
  first.path = drive / first.name;
  std::printf("first row named with %zu bytes, %d frames\n", app.root->children.front().name.size(), huge_frames);
  time_frames(1, tree_only);
  report("folder tree alone, 10 MB name (300 rows)", time_frames(huge_frames, tree_only));
  time_frames(1, whole);
  report("whole frame, 10 MB name (300 rows)", time_frames(huge_frames, whole));

  ImGui::DestroyContext();
  return 0;
}
