// The keys, pressed as the window's back ends report them, carried out by
// App::update with the window's real panels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/key_command.hpp"
#include "gui/harness.hpp"
#include "support/temp_dir.hpp"
#include "window/host.hpp"
#include "window_panels.hpp"

namespace bc {
namespace {

// Indices of the keys 1.86 does not name, as a back end would give them.
constexpr int F5 = 300;
constexpr int DIGIT[5] = {301, 302, 303, 304, 305};
constexpr int KEYPAD[5] = {306, 307, 308, 309, 310};
// A C array cannot initialise another as a whole, so the elements are listed. The eleven codes
// differ, so none is taken for another.
const window::KeyCodes CODES{
    F5, {DIGIT[0], DIGIT[1], DIGIT[2], DIGIT[3], DIGIT[4]}, {KEYPAD[0], KEYPAD[1], KEYPAD[2], KEYPAD[3], KEYPAD[4]}};

// press() takes the index a back end would report, not an ImGuiKey; this translates the keys ImGui
// does name.
int named(ImGuiKey key) { return test::GuiHarness::key_index(key); }

// The path is built from the parent's, so a parent needs its final path before its children are
// made. loaded and expanded keep their defaults.
TreeNode entry(const Path& parent, const std::string& name, std::uint64_t size, bool is_dir) {
  TreeNode node;
  node.name = name;
  node.path = parent / name;
  node.size = size;
  node.is_dir = is_dir;
  return node;
}

// The drive (a temporary folder, so a rescan has something real to walk):
//   a/      open and loaded: x/ (not loaded), y (file)
//   b/      closed, not loaded
//   c       a file
class Keys : public ::testing::Test {
 protected:
  // Fills the state directly instead of scanning. The sizes add up (400 + 200 = 600, 600 + 300 +
  // 100 = 1000), and the rows run a, a/x, a/y, b, c, which the tests count on. draw_ can be used
  // here because members are initialised before the constructor's body runs.
  Keys() {
    const Path d = dir_.path();
    TreeNode root = entry(d.parent_path(), d.filename().string(), 1000, true);
    root.path = d;
    root.loaded = root.expanded = true;
    TreeNode a = entry(d, "a", 600, true);
    a.loaded = a.expanded = true;
    a.children = {entry(a.path, "x", 400, true), entry(a.path, "y", 200, false)};
    root.children = {std::move(a), entry(d, "b", 300, true), entry(d, "c", 100, false)};
    app_.drive = d;
    app_.current = d;
    app_.root = std::move(root);
    gui_.frames(3, draw_);
  }

  // The empty string is the drive itself; appending it to the path would add a trailing separator.
  Path path(const std::string& relative) const { return relative.empty() ? dir_.path() : dir_.path() / relative; }
  // The name has to be that of an entry in the tree, since the lookup's result is dereferenced.
  TreeNode& node(const std::string& relative) { return *find_node(*app_.root, path(relative)); }

  // Holds the key for one frame, in which it acts; lets go in the next.
  void press(int key, bool ctrl = false, bool shift = false) {
    gui_.set_modifiers(ctrl, shift);
    gui_.key_down(key);
    gui_.frame(draw_);
    gui_.key_up(key);
  }
  // press() lets go of the key without drawing, so this frame is where ImGui sees it up. It is
  // needed before the same key is pressed again, which would otherwise look held down rather than
  // pressed anew.
  void settle() {
    gui_.set_modifiers(false, false);
    gui_.frame(draw_);
  }

  test::TempDir dir_;
  App app_;
  window::ImGuiHost window_{CODES};
  // Built from window_, so it has to be declared after it: members are initialised in the order of
  // their declarations.
  test::TestHost host_ = test::drawn_by(window_);
  test::GuiHarness gui_;
  test::GuiHarness::Draw draw_ = [this] { app_.update(host_); };
};

// The root itself is no row. An open folder whose children are not loaded shows only itself, and a
// closed one hides the children it has already loaded.
TEST(VisibleRows, DepthFirstThroughOpenLoadedFolders) {
  TreeNode root = entry(path_from_utf8("/"), "d", 10, true);
  root.path = path_from_utf8("/d");
  TreeNode open = entry(root.path, "open", 5, true);
  open.expanded = open.loaded = true;
  open.children = {entry(open.path, "inner", 1, false)};
  TreeNode loading = entry(root.path, "loading", 3, true);
  loading.expanded = true;  // open, children not there yet
  TreeNode closed = entry(root.path, "closed", 2, true);
  closed.loaded = true;
  closed.children = {entry(closed.path, "hidden", 1, false)};
  root.children = {std::move(open), std::move(loading), std::move(closed)};
  std::vector<std::string> names;
  for (const TreeNode* row : visible_rows(root)) names.push_back(row->name);
  EXPECT_EQ(names, (std::vector<std::string>{"open", "inner", "loading", "closed"}));
}

TEST_F(Keys, EachKeyMovesCurrent) {
  struct Case {
    const char* key_name;
    int key;
    const char* from;
    const char* to;
  };
  // Read these with the rows a, a/x, a/y, b, c: Down from a/y goes on to b, and Up from b goes
  // back to a/y. At the first and last row the current entry stays. Right on b and Left on a are
  // not here, as they would open or close folders in the tree that all the cases share.
  const Case cases[] = {
      {"Down from the drive", named(ImGuiKey_DownArrow), "", "a"},
      {"Down into an open folder", named(ImGuiKey_DownArrow), "a", "a/x"},
      {"Down out of an open folder", named(ImGuiKey_DownArrow), "a/y", "b"},
      {"Down on the last row", named(ImGuiKey_DownArrow), "c", "c"},
      {"Up out of an open folder", named(ImGuiKey_UpArrow), "b", "a/y"},
      {"Up on the first row", named(ImGuiKey_UpArrow), "a", "a"},
      {"Up from the drive", named(ImGuiKey_UpArrow), "", ""},
      {"Right into an open folder", named(ImGuiKey_RightArrow), "a", "a/x"},
      {"Right on a file", named(ImGuiKey_RightArrow), "c", "c"},
      {"Left from a file", named(ImGuiKey_LeftArrow), "a/y", "a"},
      {"Left from a closed folder", named(ImGuiKey_LeftArrow), "b", ""},
      {"Backspace", named(ImGuiKey_Backspace), "a/x", "a"},
      {"Backspace at the drive", named(ImGuiKey_Backspace), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key_name);
    app_.current = path(c.from);
    press(c.key);
    EXPECT_TRUE(path_equal(app_.current, path(c.to))) << display_text(app_.current) << " is not " << c.to;
    settle();
  }
  EXPECT_TRUE(host_.opened.empty());
  EXPECT_TRUE(app_.pending_loads.empty());
  EXPECT_TRUE(node("a").expanded);
}

TEST_F(Keys, DownMovesOverAFolderWithoutOpeningIt) {
  app_.current = path("a/y");
  press(named(ImGuiKey_DownArrow));
  EXPECT_TRUE(path_equal(app_.current, path("b")));
  EXPECT_FALSE(node("b").expanded);
  EXPECT_TRUE(app_.pending_loads.empty());
}

// Right on a closed folder opens it and queues its load without moving; Left on an open folder
// closes it and stays there too. Left goes to the parent only from a closed folder or a file.
TEST_F(Keys, RightOpensAndQueuesLikeThePlusButtonLeftCloses) {
  app_.current = path("b");
  press(named(ImGuiKey_RightArrow));
  EXPECT_TRUE(node("b").expanded);
  ASSERT_EQ(app_.pending_loads.size(), 1u);
  EXPECT_TRUE(path_equal(app_.pending_loads[0], path("b")));
  EXPECT_TRUE(path_equal(app_.current, path("b")));
  settle();
  EXPECT_TRUE(gui_.find("загрузка…")) << "the new row shows\n" << gui_.dump();

  app_.current = path("a");
  press(named(ImGuiKey_LeftArrow));
  EXPECT_FALSE(node("a").expanded);
  EXPECT_TRUE(path_equal(app_.current, path("a")));
}

TEST_F(Keys, EnterOpensTheCurrentEntry) {
  app_.current = path("a/y");
  press(named(ImGuiKey_Enter));
  settle();
  ASSERT_EQ(host_.opened.size(), 1u) << "once per press";
  EXPECT_TRUE(path_equal(host_.opened[0], path("a/y")));
  EXPECT_TRUE(path_equal(app_.current, path("a/y")));
}

TEST_F(Keys, CtrlDigitsSwitchTheView) {
  struct Case {
    int key;
    bool ctrl;
    ViewMode from;
    ViewMode to;
  };
  // Positions 0 to 4 stand for Tiles, Circles, List, Files and Types. With Ctrl, each case starts
  // from another view than it ends in, so a key that does nothing is noticed; without Ctrl the
  // view has to stay.
  const Case cases[] = {
      {DIGIT[1], true, ViewMode::Tiles, ViewMode::Circles}, {DIGIT[2], true, ViewMode::Tiles, ViewMode::List},
      {DIGIT[0], true, ViewMode::List, ViewMode::Tiles},    {KEYPAD[1], true, ViewMode::List, ViewMode::Circles},
      {DIGIT[2], false, ViewMode::Tiles, ViewMode::Tiles},  {DIGIT[3], true, ViewMode::Tiles, ViewMode::Files},
      {DIGIT[4], true, ViewMode::Files, ViewMode::Types},   {KEYPAD[4], true, ViewMode::List, ViewMode::Types},
      {KEYPAD[3], true, ViewMode::Types, ViewMode::Files},  {DIGIT[4], false, ViewMode::Files, ViewMode::Files},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    app_.view = c.from;
    press(c.key, c.ctrl);
    EXPECT_EQ(app_.view, c.to);
    settle();
  }
}

TEST_F(Keys, ShiftF5RescansTheDriveUnlessAScanRuns) {
  press(F5, false, true);
  EXPECT_TRUE(app_.scanning);
  EXPECT_TRUE(app_.scan_rx.has_value());
  settle();

  // Our own queues: a scan that runs, and a folder scan a new rescan would drop.
  auto [scan_tx, scan_rx] = make_channel<ScanResult>();
  // Both sending ends stay in scope to the end of the test and send nothing, so neither queue has
  // an answer or is closed while the key is handled.
  auto [folder_tx, folder_rx] = make_channel<ScanResult>();
  app_.scan_rx = std::move(scan_rx);
  app_.folder_load = FolderLoad{path("b"), std::move(folder_rx)};
  press(F5, false, true);
  EXPECT_TRUE(app_.folder_load.has_value()) << "no second scan over the running one";
  settle();
}

TEST_F(Keys, F5RefreshesTheCurrentFolderAndLeavesTheDriveScanAlone) {
  app_.current = path("a");
  press(F5);
  EXPECT_FALSE(app_.scanning);
  // The refresh may have started already or still be waiting in its queue, depending on how far
  // the frame got; either will do.
  const bool asked = (app_.folder_load && app_.folder_load->refresh && path_equal(app_.folder_load->path, path("a"))) ||
                     (app_.pending_refreshes.size() == 1 && path_equal(app_.pending_refreshes.front(), path("a")));
  EXPECT_TRUE(asked) << "F5 rescans the current folder";
}

// The open drive list holds the keys; Escape closes it, and the next key acts again.
TEST_F(Keys, EscapeClosesTheDriveListAndKeysActAgain) {
  app_.drives = {display_text(path("")), display_text(path("b"))};
  gui_.frames(2, draw_);
  const auto rescan = gui_.find("Пересканировать");
  const auto tiles = gui_.find("Плитки");
  ASSERT_TRUE(rescan && tiles) << gui_.dump();
  // The drive list is found by its neighbours: it lies between the rescan button and the Tiles
  // button, so the click goes midway between their texts.
  gui_.click(ImVec2((rescan->max.x + tiles->min.x) / 2.0f, tiles->centre().y), draw_);
  gui_.frame(draw_);
  const std::string entry = display_text(path("b"));
  ASSERT_TRUE(gui_.find(entry)) << "the list is open\n" << gui_.dump();

  press(named(ImGuiKey_DownArrow));
  EXPECT_TRUE(path_equal(app_.current, path(""))) << "the open list has the keys";
  settle();

  press(named(ImGuiKey_Escape));
  settle();
  EXPECT_FALSE(gui_.find(entry)) << "Escape closed the list\n" << gui_.dump();
  EXPECT_TRUE(path_equal(app_.drive, path(""))) << "and chose nothing";
  press(named(ImGuiKey_DownArrow));
  EXPECT_TRUE(path_equal(app_.current, path("a")));
}

// One key of each kind is tried: a move, a view switch and a rescan. They need no settle() in
// between, as each is a different key.
TEST_F(Keys, NoKeyActsWhileAboutIsOpen) {
  app_.show_about = true;
  press(named(ImGuiKey_DownArrow));
  press(DIGIT[2], true);
  press(F5, false, true);
  EXPECT_TRUE(path_equal(app_.current, path("")));
  EXPECT_EQ(app_.view, ViewMode::Tiles);
  EXPECT_FALSE(app_.scanning);
}

TEST_F(Keys, MovingScrollsTheCurrentRowIntoView) {
  // Sixty files: far more rows than the panel shows.
  TreeNode& root = *app_.root;
  // Five rows come before f0, so f51 is the 57th.
  for (int i = 0; i < 60; ++i) root.children.push_back(entry(path(""), "f" + std::to_string(i), 10, false));
  app_.current = path("f50");
  gui_.frames(2, draw_);
  ASSERT_FALSE(gui_.find("f51")) << "out of view at first";
  press(named(ImGuiKey_DownArrow));
  // A scroll asked for in one ImGui frame shows in a later one, hence the two further frames.
  settle();
  settle();
  EXPECT_TRUE(path_equal(app_.current, path("f51")));
  EXPECT_TRUE(gui_.find("f51")) << gui_.dump();
}

}  // namespace
}  // namespace bc
