// The folder panel's header and placeholder, and the panel's resizable edge.
#include <gtest/gtest.h>

#include "app/navigation.hpp"
#include "gui/harness.hpp"
#include "ui/color.hpp"
#include "ui/style.hpp"
#include "window/host.hpp"

namespace bc {
namespace {

// Draws only the folder panel, from state the tests set directly. An empty root_ is passed as
// null, which stands for a drive with no tree yet. draw() clears action_ at the start of each
// frame, so action_ holds only what the last frame gave back. gui_ is declared before host_ and so
// outlives it.
class FolderPanel : public ::testing::Test {
 protected:
  void draw() {
    action_.reset();
    // The panel hands back tree actions only: anything else throws here.
    if (const std::optional<Command> command = host_.folder_panel(drive_, root_ ? &*root_ : nullptr, current_)) {
      action_ = std::get<TreeAction>(*command);
    }
  }

  test::GuiHarness gui_;
  window::ImGuiHost host_;
  Path drive_ = path_from_utf8("/");
  Path current_ = path_from_utf8("/");
  std::optional<TreeNode> root_;
  std::optional<TreeAction> action_;
  test::GuiHarness::Draw draw_ = [this] { draw(); };
};

TEST_F(FolderPanel, PlaceholderWhileThereIsNoTree) {
  gui_.frames(2, draw_);
  const auto waiting = gui_.find("Сканирование…");
  ASSERT_TRUE(waiting) << gui_.dump();
  EXPECT_EQ(waiting->color, ui::to_imgui(ui::TEXT_WEAK));
  const auto label = gui_.find(drive_label(drive_));
  ASSERT_TRUE(label) << gui_.dump();
  EXPECT_EQ(label->color, ui::to_imgui(ui::TEXT_WEAK));
  EXPECT_LT(label->max.y, waiting->min.y);
}

TEST_F(FolderPanel, ALongDriveLabelIsCutAtThePanelEdge) {
  drive_ = current_ = path_from_utf8("/media/user/Резервная копия фотографий за все годы");
  if (drive_label(drive_).size() < 20) GTEST_SKIP() << "drive labels here are drive letters, never long";
  gui_.frames(2, draw_);
  // The cut label no longer equals the full one, so it is looked up by a part near its start.
  const auto label = gui_.find_containing("/media/");
  ASSERT_TRUE(label) << gui_.dump();
  EXPECT_TRUE(label->text.ends_with("…")) << label->text;
  EXPECT_LE(label->max.x, host_.folder_width());
}

TEST_F(FolderPanel, NoPlaceholderWithATree) {
  root_ = root_node(drive_);
  gui_.frames(2, draw_);
  EXPECT_FALSE(gui_.find("Сканирование…")) << gui_.dump();
}

TEST_F(FolderPanel, UpButtonIsDisabledAtTheDriveRoot) {
  gui_.frames(2, draw_);
  const auto up = gui_.find("↑");
  ASSERT_TRUE(up) << gui_.dump();
  // The shift leaves only the alpha byte of the packed colour; below 255 the text is drawn faded.
  EXPECT_LT(up->color >> IM_COL32_A_SHIFT, 255u) << "disabled look";
  gui_.move_mouse(up->centre());
  gui_.frames(3, draw_);
  EXPECT_FALSE(gui_.find("На уровень вверх")) << "a disabled button has no tooltip";
  gui_.click(up->centre(), draw_);
  EXPECT_FALSE(action_.has_value());
}

TEST_F(FolderPanel, UpButtonSelectsTheParent) {
  // The up button works without a tree: it needs only a current folder below the drive, and asks
  // for that folder's parent.
  current_ = path_from_utf8("/usr/share");
  gui_.frames(2, draw_);
  const auto up = gui_.find("↑");
  ASSERT_TRUE(up) << gui_.dump();
  EXPECT_EQ(up->color >> IM_COL32_A_SHIFT, 255u);
  gui_.move_mouse(up->centre());
  gui_.frames(2, draw_);
  EXPECT_TRUE(gui_.find("На уровень вверх")) << gui_.dump();

  // The action is produced in the release frame of the click.
  gui_.press();
  gui_.frame(draw_);
  gui_.release();
  gui_.frame(draw_);
  ASSERT_TRUE(action_.has_value());
  EXPECT_EQ(action_->kind, TreeAction::Kind::Select);
  EXPECT_TRUE(path_equal(action_->path, path_from_utf8("/usr")));
}

TEST_F(FolderPanel, RefreshButtonAsksToRefreshTheCurrentFolder) {
  // Unlike the up button, refresh is enabled only once there is a tree.
  root_ = root_node(drive_);
  current_ = path_from_utf8("/usr/share");
  gui_.frames(2, draw_);
  const auto refresh = gui_.find("↻");
  const auto up = gui_.find("↑");
  ASSERT_TRUE(refresh && up) << gui_.dump();
  EXPECT_GT(refresh->min.x, up->max.x) << "beside the up button";
  EXPECT_NEAR(refresh->centre().y, up->centre().y, 0.5f);
  EXPECT_EQ(refresh->color >> IM_COL32_A_SHIFT, 255u);
  gui_.move_mouse(refresh->centre());
  gui_.frames(2, draw_);
  EXPECT_TRUE(gui_.find("Обновить")) << gui_.dump();

  // The click is spelled out so that the release frame is the last one drawn: one more frame would
  // clear action_ before it is read.
  gui_.press();
  gui_.frame(draw_);
  gui_.release();
  gui_.frame(draw_);
  ASSERT_TRUE(action_.has_value());
  EXPECT_EQ(action_->kind, TreeAction::Kind::Refresh);
  EXPECT_TRUE(path_equal(action_->path, current_));
}

TEST_F(FolderPanel, RefreshButtonIsDisabledWithoutATree) {
  gui_.frames(2, draw_);
  const auto refresh = gui_.find("↻");
  ASSERT_TRUE(refresh) << gui_.dump();
  EXPECT_LT(refresh->color >> IM_COL32_A_SHIFT, 255u) << "disabled look";
  gui_.click(refresh->centre(), draw_);
  EXPECT_FALSE(action_.has_value());
  EXPECT_FALSE(gui_.find("Обновить"));
}

TEST_F(FolderPanel, EdgeDragResizesWithinLimits) {
  const test::GuiHarness::Draw both = [&] {
    draw();
    CentralInputs central;
    central.current = current_;
    host_.central_panel(central);
  };
  gui_.frames(2, both);
  EXPECT_EQ(host_.folder_width(), 320.0f);
  const float y = 300.0f;
  const struct {
    float to;
    float width;
  } drags[] = {{400.0f, 400.0f}, {900.0f, 560.0f}, {10.0f, 220.0f}, {300.0f, 300.0f}};
  // Each drag starts at the edge the one before left, so the start is read back from host_. The
  // panel begins at x = 0, so the pointer's x is the width asked for: 900 is held to 560 and 10 to
  // 220. Each mouse step gets its own frame, so that ImGui sees the hover before the press and the
  // press before the move.
  for (const auto& drag : drags) {
    gui_.move_mouse(ImVec2(host_.folder_width(), y));
    gui_.frame(both);
    gui_.press();
    gui_.frame(both);
    gui_.move_mouse(ImVec2(drag.to, y));
    gui_.frame(both);
    gui_.release();
    gui_.frame(both);
    EXPECT_EQ(host_.folder_width(), drag.width) << "dragged to " << drag.to;
  }
}

// The width is held between 220 and 560, then to the window's width, so a narrow window wins over
// the minimum: 320 in a window of 200 gives 200. A negative window width gives 0, not a negative
// panel.
TEST(FolderWidth, ClampedToLimitsAndWindow) {
  EXPECT_EQ(window::clamp_folder_width(100, 1040), 220.0f);
  EXPECT_EQ(window::clamp_folder_width(320, 1040), 320.0f);
  EXPECT_EQ(window::clamp_folder_width(700, 1040), 560.0f);
  EXPECT_EQ(window::clamp_folder_width(320, 200), 200.0f);
  EXPECT_EQ(window::clamp_folder_width(320, -5), 0.0f);
}

}  // namespace
}  // namespace bc
