// What the central panel's entries hand back for each mouse button: the file
// manager for the primary one, the entry's menu for the secondary one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folder_children.hpp"
#include "gui/harness.hpp"
#include "views/central_panel.hpp"

namespace bc {
namespace {

const Path DRIVE = path_from_utf8("/");
const Path FOLDER = path_from_utf8("/data");
using test::folder_with;

DriveLists sample_lists() {
  DriveLists lists;
  lists.largest = {{path_from_utf8("data/big.iso"), 5000}, {path_from_utf8("data/sub/clip.mkv"), 3000}};
  lists.types = {{"iso", {1, 5000}}, {"mkv", {1, 3000}}};
  return lists;
}

class EntryClicks : public ::testing::Test {
 protected:
  // The commands of every frame of the last gesture, in order.
  std::vector<Command> commands_;
  test::GuiHarness gui_{ImVec2(800, 500)};
  TreeNode root_ = folder_with(test::children_with_sizes({50, 30, 20}));
  DriveLists lists_ = sample_lists();
  CentralInputs inputs_{&root_, FOLDER, ViewMode::Tiles, DRIVE, &lists_, std::nullopt};
  test::GuiHarness::Draw draw_ = [this] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    if (std::optional<Command> command = draw_central_panel(inputs_)) commands_.push_back(std::move(*command));
    ImGui::End();
  };
};

// Every entry that names a file or folder: tiles, the legend's rows, list rows,
// the largest files, and the files of one type.
TEST_F(EntryClicks, RightClickAsksForTheEntrysMenuLeftClickStillOpens) {
  struct Case {
    ViewMode view;
    std::optional<std::string> type;
    const char* label;
    const char* path;
  };
  const Case cases[] = {
      {ViewMode::Tiles, std::nullopt, "item1", "/data/item1"},
      {ViewMode::Circles, std::nullopt, "item2", "/data/item2"},
      {ViewMode::List, std::nullopt, "item0", "/data/item0"},
      {ViewMode::Files, std::nullopt, "clip.mkv", "/data/sub/clip.mkv"},
      {ViewMode::Types, "iso", "big.iso", "/data/big.iso"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    inputs_.view = c.view;
    inputs_.type_filter = c.type;
    gui_.frames(3, draw_);
    const auto label = gui_.find(c.label);
    ASSERT_TRUE(label) << gui_.dump();

    commands_.clear();
    gui_.right_click(label->centre(), draw_);
    ASSERT_EQ(commands_.size(), 1u) << "one menu, and nothing opened";
    const auto* menu = std::get_if<OpenItemMenu>(&commands_[0]);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(path_equal(menu->path, path_from_utf8(c.path)));

    gui_.frames(30, draw_);  // past the double-click time
    commands_.clear();
    gui_.click(label->centre(), draw_);
    ASSERT_EQ(commands_.size(), 1u);
    const auto* open = std::get_if<TreeAction>(&commands_[0]);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->kind, TreeAction::Kind::Open);
    EXPECT_TRUE(path_equal(open->path, path_from_utf8(c.path)));
  }
}

// A right click beside every entry, or on the rows of types, asks for no menu.
TEST_F(EntryClicks, RightClickOffTheEntriesAsksNothing) {
  struct Case {
    ViewMode view;
    const char* label;
  };
  const Case cases[] = {
      {ViewMode::Types, ".iso"},
      {ViewMode::Tiles, "/data — 100 Б"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    inputs_.view = c.view;
    gui_.frames(3, draw_);
    const auto label = gui_.find(c.label);
    ASSERT_TRUE(label) << gui_.dump();
    commands_.clear();
    gui_.right_click(label->centre(), draw_);
    EXPECT_TRUE(commands_.empty());
  }
}

}  // namespace
}  // namespace bc
