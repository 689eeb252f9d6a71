// The folder tree's rows as drawn: places, bars, tints, faces and the actions of
// its clicks, with the tree alone in a window of a chosen width.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/harness.hpp"
#include "gui/shapes.hpp"
#include "ui/color.hpp"
#include "ui/fonts.hpp"
#include "ui/style.hpp"
#include "views/folder_tree.hpp"

namespace bc {
namespace {

constexpr float LEFT = 10.0f;
constexpr float TOP = 20.0f;

Path p(const std::string& text) { return path_from_utf8(text); }

TreeNode entry(const std::string& path, std::uint64_t size, bool is_dir) {
  TreeNode node = node_from_entry({display_name(p(path)), p(path), size, is_dir});
  return node;
}

// /d holding the folders big (loaded: x, y and the folder z) and small (not
// loaded), and the file f.
TreeNode sample_root() {
  TreeNode root = root_node(p("/d"));
  root.loaded = true;
  TreeNode big = entry("/d/big", 1000, true);
  big.loaded = true;
  big.children = {entry("/d/big/x", 600, false), entry("/d/big/y", 300, false), entry("/d/big/z", 100, true)};
  root.children = {big, entry("/d/small", 500, true), entry("/d/f", 0, false)};
  return root;
}

TreeNode& child(TreeNode& root, const std::string& path) { return *find_node(root, p(path)); }

class FolderTree : public ::testing::Test {
 protected:
  void draw() {
    command_.reset();
    action_.reset();
    menu_.reset();
    ImGui::SetNextWindowPos(ImVec2(LEFT, TOP));
    ImGui::SetNextWindowSize(ImVec2(width_, 600.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::Begin("tree", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar();
    draw_folder_tree(root_, scale_, current_, command_);
    // Anything but a tree action or a menu throws here.
    if (command_) {
      if (const auto* menu = std::get_if<OpenItemMenu>(&*command_)) {
        menu_ = menu->path;
      } else {
        action_ = std::get<TreeAction>(*command_);
      }
    }
    ImGui::End();
  }

  test::DrawnText text(const std::string& wanted) const {
    const auto found = gui_.find(wanted);
    EXPECT_TRUE(found) << "no \"" << wanted << "\" in\n" << gui_.dump();
    return found.value_or(test::DrawnText{});
  }

  // The texts drawn on the same line as the given one, e.g. a row's button.
  std::optional<test::DrawnText> on_line_of(const test::DrawnText& anchor, const std::string& wanted) const {
    for (const test::DrawnText& t : gui_.texts()) {
      if (t.text == wanted && t.centre().y > anchor.min.y - 4.0f && t.centre().y < anchor.max.y + 4.0f) return t;
    }
    return std::nullopt;
  }

  std::vector<Rect> shapes(Rgba color) const { return test::shapes_of_color(gui_.draw_data(), ui::to_imgui(color)); }

  test::GuiHarness gui_;
  float width_ = 320.0f;
  TreeNode root_ = sample_root();
  std::uint64_t scale_ = 1000;
  Path current_ = p("/d");
  std::optional<Command> command_;
  std::optional<TreeAction> action_;
  std::optional<Path> menu_;  // the entry whose menu was asked for
  test::GuiHarness::Draw draw_ = [this] { draw(); };
};

TEST_F(FolderTree, RowsAreThirtyApartDepthFirst) {
  child(root_, "/d/big").expanded = true;
  gui_.frames(2, draw_);
  const char* order[] = {"big", "x", "y", "z", "small", "f"};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    const test::DrawnText name = text(order[i]);
    // 14-pixel text centred in a 22-pixel row.
    EXPECT_EQ(name.min.y, TOP + 30.0f * static_cast<float>(i) + 4.0f) << order[i];
  }
  EXPECT_FALSE(gui_.find("/d")) << "the root has no row";
}

TEST_F(FolderTree, IndentationButtonsAndNamesLineUp) {
  child(root_, "/d/big").expanded = true;
  gui_.frames(2, draw_);
  // Names start 24 after the indentation, with or without a button before them.
  EXPECT_EQ(text("big").min.x, LEFT + 24.0f);
  EXPECT_EQ(text("f").min.x, LEFT + 24.0f);
  EXPECT_EQ(text("x").min.x, LEFT + 16.0f + 24.0f);
  EXPECT_EQ(text("z").min.x, LEFT + 16.0f + 24.0f);

  const auto minus = on_line_of(text("big"), "−");
  const auto plus = on_line_of(text("z"), "+");
  ASSERT_TRUE(minus && plus) << gui_.dump();
  EXPECT_EQ(minus->color, ui::to_imgui(ui::TEXT_STRONG));
  // Button texts are centred in their 20-wide buttons.
  EXPECT_NEAR(minus->centre().x, LEFT + 10.0f, 1.0f);
  EXPECT_NEAR(plus->centre().x, LEFT + 16.0f + 10.0f, 1.0f);
  EXPECT_FALSE(on_line_of(text("f"), "+")) << "files have no button";
  EXPECT_FALSE(on_line_of(text("x"), "+"));
}

TEST_F(FolderTree, FacesAndColours) {
  gui_.frames(2, draw_);
  const test::DrawnText folder = text("big");
  const test::DrawnText file = text("f");
  EXPECT_EQ(folder.font, ui::font(ui::Face::Strong));
  EXPECT_EQ(folder.color, ui::to_imgui(ui::TEXT_STRONG));
  EXPECT_EQ(file.font, ui::font(ui::Face::Body));
  EXPECT_EQ(file.color, ui::to_imgui(ui::TEXT_NORMAL));
  const test::DrawnText size = text("1000 Б");
  EXPECT_EQ(size.color, ui::to_imgui(ui::TEXT_NORMAL));
  EXPECT_EQ(size.font, ui::font(ui::Face::Body));
}

TEST_F(FolderTree, SizeCellEndsAtTheRowsRightEdge) {
  for (const float width : {320.0f, 600.0f}) {
    width_ = width;
    gui_.frames(2, draw_);
    // Text starts on a whole pixel, so it may end up to one pixel short.
    EXPECT_NEAR(text("1000 Б").max.x, LEFT + width - 0.5f, 0.5f) << width;
    EXPECT_NEAR(text("0 Б").max.x, LEFT + width - 0.5f, 0.5f) << width;
  }
}

TEST_F(FolderTree, BarsAtRowWidths) {
  // W = max(width - 128, 60); the track starts 8 after the name cell.
  const struct {
    float width;
    float track_x;
  } cases[] = {{600.0f, LEFT + 472.0f + 8.0f}, {150.0f, LEFT + 60.0f + 8.0f}, {320.0f, LEFT + 192.0f + 8.0f}};
  for (const auto& c : cases) {
    width_ = c.width;
    gui_.frames(2, draw_);
    std::vector<Rect> tracks = shapes(TRACK_COLOR);
    ASSERT_EQ(tracks.size(), 3u) << c.width;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const float middle = TOP + 30.0f * static_cast<float>(i) + 11.0f;
      EXPECT_NEAR(tracks[i].min_x, c.track_x, 0.01f) << c.width;
      EXPECT_NEAR(tracks[i].max_x, c.track_x + 46.0f, 0.01f) << c.width;
      EXPECT_NEAR(tracks[i].min_y, middle - 4.0f, 0.01f) << c.width;
      EXPECT_NEAR(tracks[i].max_y, middle + 4.0f, 0.01f) << c.width;
    }
  }
  // At 150 the size cell lies past the row's end: clipped away with the window.
  width_ = 150.0f;
  gui_.frames(2, draw_);
  EXPECT_FALSE(gui_.find("1000 Б")) << gui_.dump();
}

TEST_F(FolderTree, BarFillsAgainstTheScale) {
  // big is the largest (full, red), small half (amber), f empty (3 %, teal); the
  // new entry outgrew the scale and is full and red as well.
  root_.children.push_back(entry("/d/grown", 5000, false));
  gui_.frames(2, draw_);
  const float track_x = LEFT + 192.0f + 8.0f;
  const std::vector<Rect> red = shapes(heat_color(1.0f));
  ASSERT_EQ(red.size(), 2u);
  for (const Rect& fill : red) {
    EXPECT_NEAR(fill.min_x, track_x, 0.01f);
    EXPECT_NEAR(fill.max_x, track_x + 46.0f, 0.01f);
  }
  EXPECT_NEAR(red[0].min_y, TOP + 7.0f, 0.01f);
  EXPECT_NEAR(red[1].min_y, TOP + 90.0f + 7.0f, 0.01f);

  const std::vector<Rect> amber = shapes(heat_color(0.5f));
  ASSERT_EQ(amber.size(), 1u);
  EXPECT_NEAR(amber[0].max_x, track_x + 23.0f, 0.01f);

  const std::vector<Rect> teal = shapes(heat_color(0.0f));
  ASSERT_EQ(teal.size(), 1u);
  EXPECT_NEAR(teal[0].min_x, track_x, 0.01f);
  EXPECT_NEAR(teal[0].width(), 1.38f, 0.01f);
  EXPECT_NEAR(teal[0].min_y, TOP + 60.0f + 7.0f, 0.01f);
  EXPECT_NEAR(teal[0].height(), 8.0f, 0.01f);
}

TEST_F(FolderTree, CurrentRowTintWinsOverHover) {
  current_ = p("/d/small");
  gui_.move_mouse(ImVec2(LEFT + 250.0f, TOP + 11.0f));  // over big's row, off its name
  gui_.frames(2, draw_);
  const std::vector<Rect> selected = shapes(SELECTED_ROW_COLOR);
  const std::vector<Rect> hovered = shapes(HOVER_ROW_COLOR);
  ASSERT_EQ(selected.size(), 1u);
  ASSERT_EQ(hovered.size(), 1u);
  EXPECT_NEAR(selected[0].min_y, TOP + 30.0f, 0.01f);
  EXPECT_NEAR(selected[0].max_y, TOP + 52.0f, 0.01f);
  EXPECT_NEAR(selected[0].min_x, LEFT, 0.01f);
  EXPECT_NEAR(selected[0].max_x, LEFT + 320.0f, 0.01f);
  EXPECT_NEAR(hovered[0].min_y, TOP, 0.01f);
  EXPECT_NEAR(hovered[0].max_y, TOP + 22.0f, 0.01f);

  gui_.move_mouse(ImVec2(LEFT + 250.0f, TOP + 41.0f));  // over the current row itself
  gui_.frames(2, draw_);
  EXPECT_EQ(shapes(SELECTED_ROW_COLOR).size(), 1u);
  EXPECT_TRUE(shapes(HOVER_ROW_COLOR).empty());

  gui_.move_mouse(ImVec2(LEFT + 250.0f, TOP + 26.0f));  // in the gap between two rows
  gui_.frames(2, draw_);
  EXPECT_TRUE(shapes(HOVER_ROW_COLOR).empty());
}

TEST_F(FolderTree, LongNamesAreCutWithAnEllipsis) {
  const std::string long_name = "очень-длинное-имя-папки-которое-не-помещается";
  root_.children.push_back(node_from_entry({long_name, p("/d/" + long_name), 10, true}));
  width_ = 300.0f;  // W = 172
  gui_.frames(2, draw_);
  const auto cut = gui_.find_containing("очень-");
  ASSERT_TRUE(cut) << gui_.dump();
  EXPECT_NE(cut->text, long_name);
  EXPECT_TRUE(cut->text.ends_with("…")) << cut->text;
  EXPECT_LE(cut->max.x, LEFT + 172.0f);
  EXPECT_GT(cut->text.size(), std::string("…").size()) << "some of the name is left";
}

TEST_F(FolderTree, LoadingRowUnderAnOpenUnloadedFolder) {
  child(root_, "/d/small").expanded = true;
  gui_.frames(2, draw_);
  const test::DrawnText loading = text("загрузка…");
  EXPECT_EQ(loading.color, ui::to_imgui(ui::TEXT_WEAK));
  EXPECT_EQ(loading.min.y, TOP + 60.0f + 4.0f) << "right below small";
  // The spinner (12) starts where small's children will, then the item spacing.
  EXPECT_EQ(loading.min.x, LEFT + 16.0f + 24.0f + 12.0f + 8.0f);
  const auto spinner = shapes(ACCENT);
  ASSERT_FALSE(spinner.empty());
  EXPECT_GE(spinner[0].min_x, LEFT + 40.0f);
  EXPECT_LE(spinner[0].max_x, LEFT + 52.0f);
  EXPECT_EQ(text("f").min.y, TOP + 90.0f + 4.0f) << "the next row follows it";

  // A loaded folder without children shows nothing below it.
  child(root_, "/d/small").loaded = true;
  gui_.frames(2, draw_);
  EXPECT_FALSE(gui_.find("загрузка…"));
  EXPECT_EQ(text("f").min.y, TOP + 60.0f + 4.0f);
}

TEST_F(FolderTree, ClicksFillTheActionSlot) {
  gui_.frames(2, draw_);
  const auto plus = on_line_of(text("small"), "+");
  ASSERT_TRUE(plus) << gui_.dump();
  gui_.click(plus->centre(), draw_);
  ASSERT_TRUE(action_);
  EXPECT_EQ(action_->kind, TreeAction::Kind::Toggle);
  EXPECT_TRUE(path_equal(action_->path, p("/d/small")));

  gui_.click(text("f").centre(), draw_);
  ASSERT_TRUE(action_);
  EXPECT_EQ(action_->kind, TreeAction::Kind::Select);
  EXPECT_TRUE(path_equal(action_->path, p("/d/f")));

  // Only the name senses clicks: the rest of the row does not.
  gui_.click(ImVec2(LEFT + 150.0f, text("f").centre().y), draw_);
  EXPECT_FALSE(action_);
  gui_.click(text("1000 Б").centre(), draw_);
  EXPECT_FALSE(action_);
}

// A right click anywhere on a row, name or not, asks for that entry's menu and
// neither selects nor toggles it.
TEST_F(FolderTree, RightClickAsksForTheRowsMenuOnly) {
  child(root_, "/d/big").expanded = true;
  gui_.frames(2, draw_);
  struct Case {
    ImVec2 at;
    const char* path;
  };
  const Case cases[] = {
      {text("x").centre(), "/d/big/x"},
      {text("500 Б").centre(), "/d/small"},
      {ImVec2(LEFT + 150.0f, text("f").centre().y), "/d/f"},
      {text("big").centre(), "/d/big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<Path> menus;
    bool acted = false;
    gui_.right_click(c.at, [&] {
      draw();
      if (menu_) menus.push_back(*menu_);
      acted = acted || action_.has_value();
    });
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(path_equal(menus[0], p(c.path)));
    EXPECT_FALSE(acted);
  }
  EXPECT_TRUE(child(root_, "/d/big").expanded);
}

TEST_F(FolderTree, DoubleClickOpensInItsSecondClick) {
  gui_.frames(2, draw_);
  const ImVec2 at = text("big").centre();
  std::vector<std::optional<TreeAction>> per_frame;
  const test::GuiHarness::Draw record = [&] {
    draw();
    per_frame.push_back(action_);
  };
  gui_.double_click(at, record);
  ASSERT_EQ(per_frame.size(), 5u);
  std::vector<TreeAction> actions;
  for (const auto& a : per_frame) {
    if (a) actions.push_back(*a);
  }
  ASSERT_EQ(actions.size(), 2u) << "one Select, then one Open replacing that frame's Select";
  EXPECT_EQ(actions[0].kind, TreeAction::Kind::Select);
  EXPECT_EQ(actions[1].kind, TreeAction::Kind::Open);
  EXPECT_TRUE(path_equal(actions[1].path, p("/d/big")));
  ASSERT_TRUE(per_frame.back()) << "the open comes with the second release";

  // Two slow clicks are two selections.
  gui_.frames(40, draw_);
  gui_.click(at, draw_);
  gui_.frames(40, draw_);
  gui_.click(at, draw_);
  ASSERT_TRUE(action_);
  EXPECT_EQ(action_->kind, TreeAction::Kind::Select);
}

TEST_F(FolderTree, ClicksStayWithTheirEntryWhenRowsMove) {
  // Press on f's name, then a new entry takes f's place before the release: the
  // press belongs to f, which moved away, not to the name now under the pointer.
  gui_.frames(2, draw_);
  const ImVec2 at = text("f").centre();
  gui_.move_mouse(at);
  gui_.frame(draw_);
  gui_.press();
  gui_.frame(draw_);
  root_.children.insert(root_.children.begin() + 2, entry("/d/fresh", 1, false));
  gui_.release();
  gui_.frame(draw_);
  EXPECT_EQ(text("fresh").min.y, text("f").min.y - 30.0f);
  EXPECT_FALSE(action_) << "released over another entry: a click for neither";
  gui_.click(at, draw_);
  ASSERT_TRUE(action_);
  EXPECT_TRUE(path_equal(action_->path, p("/d/fresh")));
}

TEST_F(FolderTree, EmptyRootDrawsNothing) {
  root_.children.clear();
  gui_.frames(2, draw_);
  EXPECT_TRUE(gui_.texts().empty()) << gui_.dump();
}

}  // namespace
}  // namespace bc
