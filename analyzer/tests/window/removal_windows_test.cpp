// The Delete key, and the entry's menu and the removal's confirmation as the
// window draws them: they hold the keys while open and let go of them once the
// state no longer draws them, however it dropped them.
#include <gtest/gtest.h>

#include <vector>

#include "gui/harness.hpp"
#include "window/host.hpp"

namespace bc {
namespace {

const Path ENTRY = path_from_utf8("/data/big");
const DeleteItem ITEM{ENTRY, true, 4096, true};

int named(ImGuiKey key) { return test::GuiHarness::key_index(key); }

class RemovalWindows : public ::testing::Test {
 protected:
  enum class Shown { Nothing, Menu, Dialog };

  // Down in one frame, up in the next; the commands the keys gave meanwhile.
  std::vector<Command> tap(int key) {
    keys_.clear();
    gui_.tap(key, draw_);
    return keys_;
  }

  Shown shown_ = Shown::Nothing;
  std::vector<Command> keys_;
  test::GuiHarness gui_;
  window::ImGuiHost host_;
  // As a frame runs: the keys are read before anything is drawn.
  test::GuiHarness::Draw draw_ = [this] {
    host_.begin_frame();
    if (std::optional<Command> key = host_.key_command()) keys_.push_back(*key);
    if (shown_ == Shown::Menu) (void)host_.item_menu({ENTRY, ITEM});
    if (shown_ == Shown::Dialog) (void)host_.delete_dialog({ITEM, DeleteStep::Confirm, platform::BinRefusal::None});
  };
};

TEST_F(RemovalWindows, DeleteKeyAsksToRemoveTheCurrentEntry) {
  gui_.frames(2, draw_);
  const std::vector<Command> keys = tap(named(ImGuiKey_Delete));
  ASSERT_EQ(keys.size(), 1u);
  const auto* key = std::get_if<KeyCommand>(&keys[0]);
  ASSERT_TRUE(key);
  EXPECT_EQ(*key, KeyCommand::Delete);

  gui_.set_modifiers(true, false);
  EXPECT_TRUE(tap(named(ImGuiKey_Delete)).empty()) << "Ctrl+Delete asks nothing";
  gui_.set_modifiers(false, false);
}

TEST_F(RemovalWindows, OpenMenuOrDialogHoldsTheKeysUntilItIsNoLongerDrawn) {
  for (const Shown shown : {Shown::Menu, Shown::Dialog}) {
    SCOPED_TRACE(static_cast<int>(shown));
    shown_ = shown;
    gui_.frames(2, draw_);
    EXPECT_TRUE(tap(named(ImGuiKey_Delete)).empty());
    EXPECT_TRUE(tap(named(ImGuiKey_DownArrow)).empty());

    // Dropped by the state, not closed by a command of its own.
    shown_ = Shown::Nothing;
    gui_.frame(draw_);
    const std::vector<Command> keys = tap(named(ImGuiKey_Delete));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<KeyCommand>(keys[0]));
  }
}

}  // namespace
}  // namespace bc
