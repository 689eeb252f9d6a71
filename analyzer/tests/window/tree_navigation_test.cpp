// Clicks in the folder panel carried out by App::update, with the window's real
// panels: expanding, loading, selecting, opening, and the up-one-level button.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/scan_intake.hpp"
#include "gui/harness.hpp"
#include "support/scan_helpers.hpp"
#include "support/temp_dir.hpp"
#include "window/host.hpp"
#include "window_panels.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;

// A drive made in a temporary folder:
//   big/    a.bin (30000), b.bin (10000), inner/ c.bin (5000)
//   small/  d.bin (2000)
//   file.txt (1000)
class TreeNavigation : public ::testing::Test {
 protected:
  TreeNavigation() {
    test::make_file(dir_.path() / "big" / "a.bin", 30000);
    test::make_file(dir_.path() / "big" / "b.bin", 10000);
    test::make_file(dir_.path() / "big" / "inner" / "c.bin", 5000);
    test::make_file(dir_.path() / "small" / "d.bin", 2000);
    test::make_file(dir_.path() / "file.txt", 1000);
    app_.drive = dir_.path();
    app_.current = dir_.path();
    app_.root = root_from_result(test::scan_now(dir_.path()));
    gui_.frames(3, draw_);
  }

  Path path(const std::string& relative) const { return dir_.path() / relative; }
  TreeNode& node(const std::string& relative) { return *find_node(*app_.root, path(relative)); }

  // A text of the folder panel (the central view may show the same names).
  std::optional<test::DrawnText> in_panel(const std::string& wanted) const {
    for (const test::DrawnText& t : gui_.texts()) {
      if (t.text == wanted && t.max.x <= window_.folder_width()) return t;
    }
    return std::nullopt;
  }

  test::DrawnText text(const std::string& wanted) const {
    const auto found = in_panel(wanted);
    EXPECT_TRUE(found) << "no \"" << wanted << "\" in the folder panel\n" << gui_.dump();
    return found.value_or(test::DrawnText{});
  }

  // The expand/collapse button on the row of the given name.
  ImVec2 button_of(const std::string& name) const {
    const test::DrawnText row = text(name);
    for (const test::DrawnText& t : gui_.texts()) {
      if ((t.text == "+" || t.text == "−") && t.max.x <= row.min.x && t.max.x >= row.min.x - 24.0f &&
          t.centre().y > row.min.y - 4.0f && t.centre().y < row.max.y + 4.0f) {
        return t.centre();
      }
    }
    ADD_FAILURE() << "no button on the row of " << name << "\n" << gui_.dump();
    return ImVec2(-1, -1);
  }

  // Frames as the window runs them, until the folder scan in flight is done.
  bool run_until_loaded(const std::string& relative) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!node(relative).loaded || app_.folder_load) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      gui_.frame(draw_);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    gui_.frame(draw_);
    return true;
  }

  test::TempDir dir_;
  App app_;
  window::ImGuiHost window_;
  test::TestHost host_ = test::drawn_by(window_);
  test::GuiHarness gui_;
  test::GuiHarness::Draw draw_ = [this] { app_.update(host_); };
};

TEST_F(TreeNavigation, ExpandingShowsTheLoadingRowNextFrameThenTheChildren) {
  gui_.click(button_of("big"), draw_);
  // Carried out after the tree was drawn: open now, but drawn open from the next frame.
  EXPECT_TRUE(node("big").expanded);
  EXPECT_FALSE(in_panel("загрузка…"));
  ASSERT_EQ(app_.pending_loads.size(), 1u);
  EXPECT_TRUE(path_equal(app_.pending_loads[0], path("big")));

  gui_.frame(draw_);
  EXPECT_TRUE(in_panel("загрузка…")) << gui_.dump();
  EXPECT_EQ(text("−").centre().y, text("big").centre().y);
  ASSERT_TRUE(app_.folder_load) << "the one queued folder scan started";
  EXPECT_TRUE(path_equal(app_.folder_load->path, path("big")));
  EXPECT_TRUE(app_.pending_loads.empty());

  ASSERT_TRUE(run_until_loaded("big"));
  EXPECT_FALSE(in_panel("загрузка…")) << gui_.dump();
  // Depth first, one level in, largest first; the next top-level row follows.
  const float top = text("big").min.y;
  const char* below[] = {"a.bin", "b.bin", "inner", "small", "file.txt"};
  for (std::size_t i = 0; i < std::size(below); ++i) {
    EXPECT_EQ(text(below[i]).min.y, top + 30.0f * static_cast<float>(i + 1)) << below[i];
  }
  EXPECT_EQ(text("a.bin").min.x, text("big").min.x + 16.0f);
  EXPECT_TRUE(in_panel("29.3 КБ")) << "a.bin's size\n" << gui_.dump();
}

TEST_F(TreeNavigation, LoadingRowStaysUntilTheFolderScanDelivers) {
  gui_.click(button_of("small"), draw_);
  gui_.frame(draw_);
  ASSERT_TRUE(app_.folder_load);
  // Our own queue in place of the job's: the result comes when the test says so.
  auto [tx, rx] = make_channel<ScanResult>();
  app_.folder_load->rx = std::move(rx);
  gui_.frames(5, draw_);
  EXPECT_TRUE(in_panel("загрузка…")) << gui_.dump();
  EXPECT_FALSE(in_panel("made-up"));

  ScanResult result;
  result.root = path("small");
  result.children = {{"made-up", path("small/made-up"), 7, false}};
  tx.send(std::move(result));
  gui_.frame(draw_);
  EXPECT_FALSE(in_panel("загрузка…")) << gui_.dump();
  EXPECT_EQ(text("made-up").min.y, text("small").min.y + 30.0f);
  EXPECT_TRUE(node("small").loaded);
}

TEST_F(TreeNavigation, LoadingRowStaysWhenTheFolderScanEndsWithoutResult) {
  gui_.click(button_of("small"), draw_);
  gui_.frame(draw_);
  ASSERT_TRUE(app_.folder_load);
  {
    auto [tx, rx] = make_channel<ScanResult>();
    app_.folder_load->rx = std::move(rx);
  }  // the sender is gone: the queue is closed
  gui_.frames(5, draw_);
  EXPECT_FALSE(app_.folder_load);
  EXPECT_TRUE(in_panel("загрузка…")) << gui_.dump();

  // Collapsing removes it; opening again asks for a new scan.
  gui_.click(button_of("small"), draw_);
  gui_.frame(draw_);
  EXPECT_FALSE(in_panel("загрузка…")) << gui_.dump();
  gui_.click(button_of("small"), draw_);
  ASSERT_EQ(app_.pending_loads.size(), 1u);
  ASSERT_TRUE(run_until_loaded("small"));
  EXPECT_TRUE(in_panel("d.bin")) << gui_.dump();
}

TEST_F(TreeNavigation, ClickingAnUnloadedFolderMakesItCurrentAndOpensIt) {
  gui_.click(text("small").centre(), draw_);
  EXPECT_TRUE(path_equal(app_.current, path("small")));
  EXPECT_TRUE(node("small").expanded);
  ASSERT_EQ(app_.pending_loads.size(), 1u);

  // Again while its scan is queued or running: nothing more is queued.
  gui_.click(text("small").centre(), draw_);
  EXPECT_LE(app_.pending_loads.size() + (app_.folder_load ? 1u : 0u), 1u);
  ASSERT_TRUE(run_until_loaded("small"));
  EXPECT_TRUE(in_panel("d.bin")) << gui_.dump();
}

TEST_F(TreeNavigation, ClickingALoadedCollapsedFolderKeepsItCollapsed) {
  gui_.click(button_of("big"), draw_);
  ASSERT_TRUE(run_until_loaded("big"));
  gui_.click(button_of("big"), draw_);
  gui_.frame(draw_);
  ASSERT_FALSE(node("big").expanded);
  EXPECT_FALSE(in_panel("a.bin"));

  gui_.click(text("big").centre(), draw_);
  gui_.frame(draw_);
  EXPECT_TRUE(path_equal(app_.current, path("big")));
  EXPECT_FALSE(node("big").expanded);
  EXPECT_TRUE(app_.pending_loads.empty());
  EXPECT_FALSE(app_.folder_load);
  EXPECT_FALSE(in_panel("a.bin")) << gui_.dump();
}

TEST_F(TreeNavigation, DoubleClickOpensTheEntryInTheFileManager) {
  gui_.double_click(text("file.txt").centre(), draw_);
  ASSERT_EQ(host_.opened.size(), 1u);
  EXPECT_TRUE(path_equal(host_.opened[0], path("file.txt")));
  EXPECT_TRUE(path_equal(app_.current, path("file.txt"))) << "selected by the first click";

  // A folder too; its first click opened it in the tree and queued it once.
  gui_.double_click(text("small").centre(), draw_);
  ASSERT_EQ(host_.opened.size(), 2u);
  EXPECT_TRUE(path_equal(host_.opened[1], path("small")));
  EXPECT_TRUE(path_equal(app_.current, path("small")));
  EXPECT_TRUE(node("small").expanded);
  EXPECT_LE(app_.pending_loads.size() + (app_.folder_load ? 1u : 0u), 1u);
}

TEST_F(TreeNavigation, UpButton) {
  const struct {
    const char* what;
    Path drive;
    Path current;
    bool enabled;
  } cases[] = {
      {"at the drive root", dir_.path(), dir_.path(), false},
      {"one level below", dir_.path(), path("big"), true},
      {"current on another drive", path("small"), path("big"), false},
  };
  for (const auto& c : cases) {
    app_.drive = c.drive;
    app_.current = c.current;
    gui_.frames(2, draw_);
    const test::DrawnText up = text("↑");
    gui_.click(up.centre(), draw_);
    gui_.frame(draw_);
    EXPECT_TRUE(path_equal(app_.current, c.enabled ? dir_.path() : c.current)) << c.what;
    EXPECT_TRUE(host_.opened.empty()) << c.what;
  }
}

}  // namespace
}  // namespace bc
