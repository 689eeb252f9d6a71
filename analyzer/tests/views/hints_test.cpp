// What tells a user the entry menu and the keys exist: the hints of the status bar
// and of the central panel, and the About window.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/harness.hpp"
#include "ui/color.hpp"
#include "ui/style.hpp"
#include "views/about.hpp"
#include "views/central_panel.hpp"
#include "views/status_bar.hpp"

namespace bc {
namespace {

constexpr const char* MENU = "правый щелчок — меню";
constexpr const char* DELETE = "Delete — удалить";

constexpr ImGuiWindowFlags PANEL_FLAGS =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

// A panel across the display at y, as the window places its panels.
template <class Draw>
void panel(const char* name, float y, ImVec2 size, const Draw& draw) {
  ImGui::SetNextWindowPos(ImVec2(0, y));
  ImGui::SetNextWindowSize(size);
  ImGui::Begin(name, nullptr, PANEL_FLAGS);
  draw();
  ImGui::End();
}

// Both hints name the right click and the Delete key, whole, in the weak style,
// at the window's first size with the figures of a large drive beside them.
TEST(Hints, NameTheMenuAndTheDeleteKey) {
  test::GuiHarness gui(ImVec2(1040, 660));
  StatusInputs status;
  status.has_root = true;
  status.scan_ms = 83456;
  status.files = 1234567;
  status.dirs = 123456;
  TreeNode root = root_node(path_from_utf8("/"));
  root.loaded = true;
  root.size = 1536;
  CentralInputs central;
  central.root = &root;
  central.current = root.path;
  central.drive = root.path;
  gui.frames(3, [&] {
    panel("central", 0, ImVec2(720, 600), [&] { draw_central_panel(central); });
    panel("status", 630, ImVec2(1040, 30), [&] { draw_status_bar(status); });
  });
  struct Where {
    const char* name;
    float top;
    float bottom;
  };
  for (const Where& where : {Where{"central", 0, 60}, Where{"status", 630, 660}}) {
    SCOPED_TRACE(where.name);
    std::vector<test::DrawnText> hints;
    for (const test::DrawnText& t : gui.texts()) {
      if (t.min.y >= where.top && t.max.y <= where.bottom && t.text.find(MENU) != std::string::npos) {
        hints.push_back(t);
      }
    }
    ASSERT_EQ(hints.size(), 1u) << gui.dump();
    EXPECT_NE(hints[0].text.find(DELETE), std::string::npos) << hints[0].text;
    EXPECT_FALSE(hints[0].text.ends_with("…")) << hints[0].text;
    EXPECT_EQ(hints[0].color, ui::to_imgui(ui::TEXT_WEAK));
  }
}

// The About window lists the keys as the README does, each beside what it does:
// those of the folder tree, and beside them those of anywhere. It fits a window
// of the least size whole.
TEST(Hints, AboutListsTheKeys) {
  struct Key {
    const char* key;
    const char* does;
  };
  const std::vector<Key> tree_keys = {
      {"↑ ↓", "строка выше или ниже"},
      {"→", "открыть папку; на открытой — к первой записи"},
      {"←", "закрыть папку; на закрытой или файле — к папке выше"},
      {"Enter", "показать в проводнике"},
      {"Backspace", "на уровень вверх"},
      {"Delete", "удалить в корзину"},
  };
  const std::vector<Key> anywhere_keys = {
      {"Ctrl+1…5", "плитки, круги, список, файлы, типы"},
      {"F5", "обновить текущую папку"},
      {"Shift+F5", "пересканировать диск"},
      {"Esc", "закрыть список дисков"},
  };
  test::GuiHarness gui(ImVec2(760, 480));
  gui.frames(3, [&] { draw_about_window(); });
  ASSERT_TRUE(gui.find("О программе")) << gui.dump();
  float group_left = 0.0f;
  for (const auto& [heading, keys] : {std::pair{"В дереве папок:", tree_keys}, std::pair{"Везде:", anywhere_keys}}) {
    SCOPED_TRACE(heading);
    const auto group = gui.find(heading);
    ASSERT_TRUE(group) << gui.dump();
    EXPECT_GT(group->min.x, group_left) << "beside the group before";
    group_left = group->max.x;
    float last_y = group->min.y;
    for (const Key& k : keys) {
      SCOPED_TRACE(k.key);
      const auto key = gui.find(k.key);
      ASSERT_TRUE(key) << gui.dump();
      EXPECT_GT(key->min.y, last_y) << "in the README's order";
      EXPECT_NEAR(key->min.x, group->min.x, 1.0f);
      last_y = key->min.y;
      // A long description wraps: its first line starts beside the key.
      std::optional<test::DrawnText> does;
      for (const test::DrawnText& t : gui.texts()) {
        if (std::string_view(k.does).starts_with(t.text) && std::abs(t.min.y - key->min.y) < 1.0f) does = t;
      }
      ASSERT_TRUE(does) << gui.dump();
      EXPECT_GT(does->min.x, key->max.x);
    }
  }
  EXPECT_TRUE(gui.find_containing("Правый щелчок по записи — меню")) << gui.dump();
  for (const test::DrawnText& t : gui.texts()) {
    EXPECT_GE(t.min.y, 0.0f) << t.text;
    EXPECT_LE(t.max.y, 480.0f) << t.text;
  }
  EXPECT_TRUE(gui.find("Закрыть")) << gui.dump();
}

}  // namespace
}  // namespace bc
