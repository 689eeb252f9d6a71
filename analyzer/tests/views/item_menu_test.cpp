// An entry's menu, drawn headless as the window draws it while the state holds
// it open: where it pops up, its two items, and what each way out hands back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gui/harness.hpp"
#include "views/item_menu.hpp"

namespace bc {
namespace {

constexpr const char* SHOW = "Показать в проводнике";
constexpr const char* REMOVE = "Удалить в корзину…";

const Path ENTRY = path_from_utf8("/data/big");

ItemMenuInputs menu_for(const Path& path, bool deletable) {
  ItemMenuInputs inputs{path, std::nullopt};
  if (deletable) inputs.deletable = DeleteItem{path, true, 4096, true};
  return inputs;
}

// The text colour of an item, greyed as the toolkit draws a disabled one.
ImU32 text_color(bool enabled) {
  ImVec4 color = ImGui::GetStyle().Colors[ImGuiCol_Text];
  if (!enabled) color.w *= ImGui::GetStyle().DisabledAlpha;
  return ImGui::ColorConvertFloat4ToU32(color);
}

class ItemMenu : public ::testing::Test {
 protected:
  // Opens the menu as a right click released at the mouse would.
  void open(bool deletable, ImVec2 at = ImVec2(200, 150)) {
    gui_.move_mouse(at);
    menu_ = menu_for(ENTRY, deletable);
    gui_.frames(2, draw_);
  }

  // As the state does: every command closes the menu, but for another entry's menu.
  std::optional<ItemMenuInputs> menu_;
  std::vector<Command> commands_;
  test::GuiHarness gui_{ImVec2(640, 480)};
  test::GuiHarness::Draw draw_ = [this] {
    if (!menu_) return;
    if (std::optional<Command> command = draw_item_menu(*menu_)) {
      commands_.push_back(*command);
      menu_.reset();
    }
  };
};

TEST_F(ItemMenu, PopsUpAtTheMouseWithRemovalGreyedWhereNotAllowed) {
  for (const bool deletable : {true, false}) {
    SCOPED_TRACE(deletable);
    const ImVec2 mouse(deletable ? 200.0f : 320.0f, deletable ? 150.0f : 90.0f);
    open(deletable, mouse);
    const auto show = gui_.find(SHOW);
    const auto remove = gui_.find(REMOVE);
    ASSERT_TRUE(show && remove) << gui_.dump();
    EXPECT_GT(show->min.x, mouse.x);
    EXPECT_LT(show->min.x, mouse.x + 20.0f);
    EXPECT_GT(show->min.y, mouse.y);
    EXPECT_LT(show->min.y, mouse.y + 20.0f);
    EXPECT_GT(remove->min.y, show->max.y - 1.0f) << "removal comes second";
    EXPECT_EQ(show->color, text_color(true));
    EXPECT_EQ(remove->color, text_color(deletable));
    EXPECT_TRUE(commands_.empty());
    menu_.reset();
    gui_.frames(2, draw_);
  }
}

TEST_F(ItemMenu, EachItemHandsBackItsCommand) {
  struct Case {
    bool deletable;
    const char* item;
    bool closes;
  };
  const Case cases[] = {{true, SHOW, true}, {false, SHOW, true}, {true, REMOVE, true}, {false, REMOVE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.deletable ? " deletable" : ""));
    commands_.clear();
    open(c.deletable);
    const auto item = gui_.find(c.item);
    ASSERT_TRUE(item) << gui_.dump();
    gui_.click(item->centre(), draw_);
    gui_.frames(2, draw_);
    if (!c.closes) {
      EXPECT_TRUE(commands_.empty()) << "a greyed item does nothing";
      EXPECT_TRUE(gui_.find(SHOW)) << "and the menu stays";
      menu_.reset();
      gui_.frames(2, draw_);
      continue;
    }
    ASSERT_EQ(commands_.size(), 1u);
    if (std::string_view(c.item) == SHOW) {
      const auto* open = std::get_if<TreeAction>(&commands_[0]);
      ASSERT_TRUE(open);
      EXPECT_EQ(open->kind, TreeAction::Kind::Open);
      EXPECT_TRUE(path_equal(open->path, ENTRY));
    } else {
      const auto* ask = std::get_if<AskDelete>(&commands_[0]);
      ASSERT_TRUE(ask);
      EXPECT_TRUE(path_equal(ask->item.path, ENTRY));
      EXPECT_EQ(ask->item.size, 4096u);
    }
    EXPECT_FALSE(gui_.find(SHOW)) << gui_.dump();
  }
}

TEST_F(ItemMenu, ClickOutsideOrEscapeClosesIt) {
  enum class Way { Click, RightClick, Escape };
  for (const Way way : {Way::Click, Way::RightClick, Way::Escape}) {
    SCOPED_TRACE(static_cast<int>(way));
    commands_.clear();
    open(true);
    ASSERT_TRUE(gui_.find(SHOW));
    const ImVec2 outside(600, 400);
    switch (way) {
      case Way::Click:
        gui_.click(outside, draw_);
        break;
      case Way::RightClick:
        gui_.right_click(outside, draw_);
        break;
      case Way::Escape:
        gui_.tap(test::GuiHarness::key_index(ImGuiKey_Escape), draw_);
        break;
    }
    gui_.frames(2, draw_);
    ASSERT_EQ(commands_.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<CloseItemMenu>(commands_[0]));
  }
}

// The state moves the menu to another entry without closing it: it pops up
// anew there, at the mouse.
TEST_F(ItemMenu, AnotherEntrysMenuPopsUpAnew) {
  open(true, ImVec2(100, 100));
  const ImVec2 second(400, 300);
  gui_.move_mouse(second);
  menu_ = menu_for(path_from_utf8("/data/other"), false);
  gui_.frames(2, draw_);
  const auto show = gui_.find(SHOW);
  ASSERT_TRUE(show) << gui_.dump();
  EXPECT_GT(show->min.x, second.x);
  EXPECT_LT(show->min.x, second.x + 20.0f);
  EXPECT_TRUE(commands_.empty());
}

}  // namespace
}  // namespace bc
