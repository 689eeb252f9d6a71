// What hovering an entry tells: after a short rest, its whole name, size, share
// and kind, over every tile and over rows whose name is cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/harness.hpp"
#include "support/folder_children.hpp"
#include "ui/tooltip.hpp"
#include "views/folder_tree.hpp"
#include "views/list.hpp"
#include "views/tiles.hpp"
#include "visual/tiles.hpp"

namespace bc {
namespace {

constexpr ImGuiWindowFlags FLAGS =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;

// A window at the origin without padding, so positions are known exactly.
template <class Draw>
void in_window(ImVec2 size, const Draw& draw) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("view", nullptr, FLAGS);
  ImGui::PopStyleVar();
  draw();
  ImGui::End();
}

const std::string LONG_NAME = "a-folder-name-far-too-long-for-any-row-of-the-window.d";

// The texts of the last frame joined by spaces: a tooltip's title may wrap onto several lines.
std::string joined(const test::GuiHarness& gui) {
  std::string all;
  for (const test::DrawnText& t : gui.texts()) all += t.text + " ";
  return all;
}

bool shows(const test::GuiHarness& gui, const std::string& text) { return joined(gui).find(text) != std::string::npos; }

// Rests the pointer at pos for the given seconds of frames.
void rest(test::GuiHarness& gui, ImVec2 pos, float seconds, const test::GuiHarness::Draw& draw) {
  gui.move_mouse(pos);
  const int frames = static_cast<int>(seconds / gui.frame_time()) + 1;
  gui.frames(frames, draw);
}

TEST(Tooltip, SmallUnlabelledTileAfterTheDelay) {
  test::GuiHarness gui(ImVec2(400, 400));
  // One large tile and forty too small for a label.
  std::vector<std::uint64_t> sizes{3000};
  sizes.insert(sizes.end(), 40, 50);
  const auto children = test::children_with_sizes(sizes);
  std::optional<Command> command;
  const auto draw = [&] { in_window(ImVec2(300, 300), [&] { draw_tiles_view(children, command); }); };
  gui.frames(2, draw);
  const std::vector<Tile> tiles = plan_tiles(children, {0, 0, 300, 300});
  const auto unlabelled = std::find_if(tiles.begin(), tiles.end(), [](const Tile& t) { return !t.labelled; });
  ASSERT_NE(unlabelled, tiles.end());
  const Tile& small = *unlabelled;
  const ImVec2 centre((small.drawn.min_x + small.drawn.max_x) / 2, (small.drawn.min_y + small.drawn.max_y) / 2);
  const std::string name = children[small.index].name;
  // 50 of 5000 bytes.
  const std::string title = name + " — 50 Б · 1.0%";

  rest(gui, centre, 0.3f, draw);
  EXPECT_FALSE(shows(gui, title)) << "not before the delay\n" << gui.dump();
  rest(gui, centre, 0.3f, draw);
  const auto shown = gui.find(title);
  ASSERT_TRUE(shown) << gui.dump();
  const auto kind = gui.find(children[small.index].is_dir ? "папка" : "файл");
  ASSERT_TRUE(kind) << gui.dump();
  EXPECT_GT(kind->min.y, shown->min.y) << "the kind on a second line";

  // Moving off starts the wait anew.
  gui.move_mouse(ImVec2(350, 350));
  gui.frame(draw);
  rest(gui, centre, 0.1f, draw);
  EXPECT_FALSE(shows(gui, title)) << gui.dump();
}

TEST(Tooltip, TreeRowOnlyWhenItsNameIsCut) {
  test::GuiHarness gui(ImVec2(400, 400));
  TreeNode root;
  root.path = path_from_utf8("/data");
  root.children = test::children_with_sizes({300, 100});
  root.children[0].name = LONG_NAME;
  root.loaded = root.expanded = true;
  std::optional<Command> action;
  const auto draw = [&] { in_window(ImVec2(220, 300), [&] { draw_folder_tree(root, 300, root.path, action); }); };
  gui.frames(2, draw);
  const auto cut = gui.find_containing("…");
  ASSERT_TRUE(cut) << gui.dump();
  rest(gui, cut->centre(), 0.6f, draw);
  EXPECT_TRUE(shows(gui, LONG_NAME + " — 300 Б · 75.0%")) << gui.dump();
  EXPECT_TRUE(gui.find("папка")) << gui.dump();

  const auto whole = gui.find("item1");
  ASSERT_TRUE(whole) << gui.dump();
  rest(gui, whole->centre(), 0.6f, draw);
  EXPECT_FALSE(shows(gui, "item1 —")) << gui.dump();
  EXPECT_FALSE(gui.find("файл")) << gui.dump();
}

TEST(Tooltip, ListRowOnlyWhenItsNameIsCut) {
  test::GuiHarness gui(ImVec2(600, 400));
  auto children = test::children_with_sizes({3000, 1000});
  children[1].name = LONG_NAME;
  std::optional<Command> command;
  const auto draw = [&] { in_window(ImVec2(500, 300), [&] { draw_list_view(children, command); }); };
  gui.frames(2, draw);
  const auto cut = gui.find_containing("…");
  ASSERT_TRUE(cut) << gui.dump();
  rest(gui, cut->centre(), 0.6f, draw);
  EXPECT_TRUE(shows(gui, LONG_NAME + " — 1000 Б · 25.0%")) << gui.dump();
  EXPECT_TRUE(gui.find("файл")) << gui.dump();

  const auto whole = gui.find("item0");
  ASSERT_TRUE(whole) << gui.dump();
  rest(gui, whole->centre(), 0.6f, draw);
  EXPECT_FALSE(shows(gui, "item0 —")) << gui.dump();
}

TEST(Tooltip, LongNamesWrapInsteadOfBeingCut) {
  test::GuiHarness gui(ImVec2(800, 400));
  std::string name;
  for (int i = 0; i < 12; ++i) name += "word" + std::to_string(i) + " of a long name ";
  // A new tooltip window is measured in its first frame and drawn from the second.
  gui.frames(2, [&] { in_window(ImVec2(10, 10), [&] { ui::two_line_tooltip(name, "файл"); }); });
  float widest = 0.0f;
  int lines = 0;
  for (const test::DrawnText& t : gui.texts()) {
    if (t.text.find("word") == std::string::npos) continue;
    widest = std::max(widest, t.max.x - t.min.x);
    ++lines;
  }
  EXPECT_GT(lines, 1) << gui.dump();
  EXPECT_LE(widest, ui::TOOLTIP_WRAP_WIDTH) << gui.dump();
  EXPECT_TRUE(gui.find_containing("word11")) << "nothing cut off\n" << gui.dump();
}

}  // namespace
}  // namespace bc
