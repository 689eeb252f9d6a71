// The central panel and its three views, drawn headless: what shows, where, and what a click does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "folder_children.hpp"
#include "gui/harness.hpp"
#include "gui/shapes.hpp"
#include "platform/paths.hpp"
#include "test_host.hpp"
#include "ui/color.hpp"
#include "ui/fonts.hpp"
#include "ui/style.hpp"
#include "views/central_panel.hpp"
#include "views/circles.hpp"
#include "views/legend.hpp"
#include "views/tiles.hpp"
#include "visual/format.hpp"
#include "visual/palette.hpp"
#include "visual/ring.hpp"
#include "visual/rows.hpp"

namespace bc {
namespace {

constexpr ImGuiWindowFlags PANEL_FLAGS =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

// A borderless window at pos without padding, so the view's rectangle is known exactly.
template <class Draw>
void in_window(ImVec2 pos, ImVec2 size, const Draw& draw) {
  ImGui::SetNextWindowPos(pos);
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin("view", nullptr, PANEL_FLAGS);
  ImGui::PopStyleVar(2);
  draw();
  ImGui::End();
}

// Only the central panel, filling the display, through the real frame update.
test::TestHost central_only() {
  test::TestHost host;
  host.central_by = [](const CentralInputs& inputs) -> std::optional<Command> {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 8));
    ImGui::Begin("central", nullptr, PANEL_FLAGS);
    ImGui::PopStyleVar();
    std::optional<Command> command = draw_central_panel(inputs);
    ImGui::End();
    return command;
  };
  return host;
}

const Path FOLDER = path_from_utf8("/data");
constexpr const char* CENTRAL_HINT = "правый щелчок — меню · Delete — удалить · клик — в проводнике";
using test::folder_with;

class CentralPanel : public ::testing::Test {
 protected:
  CentralPanel() {
    app_.current = FOLDER;
    app_.drive = path_from_utf8("/");
  }

  void show(std::vector<TreeNode> children, ViewMode view) {
    app_.root = folder_with(std::move(children));
    app_.view = view;
    gui_.frames(3, draw_);
  }

  test::GuiHarness gui_{ImVec2(800, 500)};
  App app_;
  test::TestHost host_ = central_only();
  test::GuiHarness::Draw draw_ = [this] { app_.update(host_); };
};

TEST_F(CentralPanel, SpinnerOnlyWhileThereIsNothingToShow) {
  const auto check_spinner_alone = [&] {
    gui_.frames(2, draw_);
    EXPECT_TRUE(gui_.texts().empty()) << gui_.dump();
    const auto arcs = test::shapes_of_color(gui_.draw_data(), ui::to_imgui(ACCENT));
    ASSERT_FALSE(arcs.empty());
    // The 28-pixel spinner sits in the middle of the panel's 784 x 484 content.
    for (const Rect& arc : arcs) {
      EXPECT_GE(arc.min_x, 400.0f - 14.0f - 1.0f);
      EXPECT_LE(arc.max_x, 400.0f + 14.0f + 1.0f);
      EXPECT_GE(arc.min_y, 250.0f - 14.0f - 1.0f);
      EXPECT_LE(arc.max_y, 250.0f + 14.0f + 1.0f);
    }
    gui_.click(ImVec2(400, 250), draw_);
    EXPECT_TRUE(host_.opened.empty());
  };
  {
    SCOPED_TRACE("no tree");
    check_spinner_alone();
  }
  {
    SCOPED_TRACE("current not in the tree");
    app_.root = folder_with(test::descending_children(3));
    app_.current = path_from_utf8("/elsewhere");
    check_spinner_alone();
  }
}

TEST_F(CentralPanel, HeaderAndEmptyFolderText) {
  show({}, ViewMode::Tiles);
  const auto title = gui_.find("/data — 0 Б");
  ASSERT_TRUE(title) << gui_.dump();
  EXPECT_EQ(title->color, ui::to_imgui(ui::TEXT_STRONG));
  EXPECT_EQ(title->font, ui::font(ui::Face::Strong));
  const auto hint = gui_.find(CENTRAL_HINT);
  ASSERT_TRUE(hint) << gui_.dump();
  EXPECT_EQ(hint->color, ui::to_imgui(ui::TEXT_WEAK));
  EXPECT_NEAR(hint->max.x, 792.0f, 1.5f) << "flush with the right edge of the content";
  EXPECT_NEAR(hint->min.y, title->min.y, 1.0f);

  const auto empty = gui_.find("Папка пуста или ещё не просканирована.");
  ASSERT_TRUE(empty) << gui_.dump();
  EXPECT_EQ(empty->color, ui::to_imgui(ui::TEXT_WEAK));
  EXPECT_NEAR(empty->centre().x, 400.0f, 1.0f);
  EXPECT_GE(empty->min.y, title->max.y + 20.0f);
  EXPECT_EQ(gui_.texts().size(), 3u) << gui_.dump();
}

// A file chosen in the tree shows as itself, in every view, and is clicked as any entry.
TEST_F(CentralPanel, FileAsCurrentShowsThatFile) {
  for (const ViewMode view : {ViewMode::Tiles, ViewMode::Circles, ViewMode::List}) {
    SCOPED_TRACE(static_cast<int>(view));
    host_.opened.clear();
    app_.current = path_from_utf8("/data/item1");  // odd positions are files
    show(test::children_with_sizes({50, 30, 20}), view);
    // The entry is named by its path from the tree, with the system's own separator.
    EXPECT_TRUE(gui_.find(display_text(app_.current.parent_path() / "item1") + " — 30 Б")) << gui_.dump();
    EXPECT_FALSE(gui_.find("Папка пуста или ещё не просканирована.")) << gui_.dump();
    const auto label = gui_.find("item1");
    ASSERT_TRUE(label) << gui_.dump();
    EXPECT_FALSE(gui_.find("item0")) << "only the file, not its neighbours";
    gui_.click(label->centre(), draw_);
    ASSERT_EQ(host_.opened.size(), 1u);
    EXPECT_TRUE(path_equal(host_.opened[0], path_from_utf8("/data/item1")));
    EXPECT_TRUE(path_equal(app_.current, path_from_utf8("/data/item1")));
  }
}

// A path too long for the header gives way with "…" before the hint does: the
// hint stays whole at the right end, and the folder's own name and size stay.
TEST_F(CentralPanel, LongPathIsCutNotTheHint) {
  std::string long_path = "/data";
  for (int i = 0; i < 8; ++i) long_path += "/folder-with-a-rather-long-name-" + std::to_string(i);
  const Path folder = path_from_utf8(long_path);
  app_.current = folder;
  app_.root = folder_with(test::children_with_sizes({1024, 512}, folder), folder);
  app_.view = ViewMode::Tiles;
  gui_.frames(3, draw_);
  const auto hint = gui_.find(CENTRAL_HINT);
  ASSERT_TRUE(hint) << gui_.dump();
  EXPECT_NEAR(hint->max.x, 792.0f, 1.5f);
  const auto title = gui_.find_containing("— 1.5 КБ");
  ASSERT_TRUE(title) << gui_.dump();
  EXPECT_TRUE(title->text.starts_with("…")) << title->text;
  EXPECT_TRUE(title->text.ends_with("folder-with-a-rather-long-name-7 — 1.5 КБ")) << title->text;
  EXPECT_LT(title->max.x, hint->min.x);
  EXPECT_GE(title->min.x, 8.0f);
}

TEST_F(CentralPanel, HeaderShowsTheFolderSize) {
  show(test::children_with_sizes({1024, 512}), ViewMode::List);
  EXPECT_TRUE(gui_.find("/data — 1.5 КБ")) << gui_.dump();
  EXPECT_FALSE(gui_.find("Папка пуста или ещё не просканирована."));
}

// A click on an entry of each view asks for that entry; the shown folder stays.
TEST_F(CentralPanel, ClickOpensTheEntryAndLeavesCurrentAlone) {
  const ViewMode views[] = {ViewMode::Tiles, ViewMode::Circles, ViewMode::List};
  for (const ViewMode view : views) {
    SCOPED_TRACE(static_cast<int>(view));
    host_.opened.clear();
    show(test::children_with_sizes({50, 30, 20}), view);
    for (const char* name : {"item1", "item0"}) {
      const auto label = gui_.find(name);
      ASSERT_TRUE(label) << gui_.dump();
      gui_.click(label->centre(), draw_);
    }
    ASSERT_EQ(host_.opened.size(), 2u);
    EXPECT_TRUE(path_equal(host_.opened[0], path_from_utf8("/data/item1")));
    EXPECT_TRUE(path_equal(host_.opened[1], path_from_utf8("/data/item0")));
    EXPECT_TRUE(path_equal(app_.current, FOLDER));
    EXPECT_EQ(app_.view, view);
  }
}

// A double click is one request: one file manager window, not two. A click after
// the double-click time is a new request.
TEST_F(CentralPanel, DoubleClickAsksOnce) {
  const ViewMode views[] = {ViewMode::Tiles, ViewMode::Circles, ViewMode::List};
  for (const ViewMode view : views) {
    SCOPED_TRACE(static_cast<int>(view));
    host_.opened.clear();
    show(test::children_with_sizes({50, 30, 20}), view);
    const auto label = gui_.find("item2");
    ASSERT_TRUE(label) << gui_.dump();
    gui_.double_click(label->centre(), draw_);
    ASSERT_EQ(host_.opened.size(), 1u);
    EXPECT_TRUE(path_equal(host_.opened[0], path_from_utf8("/data/item2")));
    gui_.frames(30, draw_);  // half a second
    gui_.click(label->centre(), draw_);
    EXPECT_EQ(host_.opened.size(), 2u);
  }
}

TEST_F(CentralPanel, LegendRestRowIsNotClickableNorHighlighted) {
  show(test::descending_children(20), ViewMode::Circles);
  const auto rest = gui_.find("Остальное · 21 Б");
  ASSERT_TRUE(rest) << gui_.dump();
  EXPECT_EQ(rest->color, ui::to_imgui(ui::TEXT_WEAK));
  EXPECT_FALSE(gui_.find("item14")) << "the 15th child has no row of its own";

  const ImU32 wash = ui::to_imgui(LEGEND_HOVER_COLOR);
  gui_.move_mouse(rest->centre());
  gui_.frames(2, draw_);
  EXPECT_TRUE(test::shapes_of_color(gui_.draw_data(), wash).empty());
  gui_.click(rest->centre(), draw_);
  EXPECT_TRUE(host_.opened.empty());

  const auto row = gui_.find("item3");
  ASSERT_TRUE(row) << gui_.dump();
  gui_.move_mouse(row->centre());
  gui_.frames(2, draw_);
  const auto washes = test::shapes_of_color(gui_.draw_data(), wash);
  ASSERT_EQ(washes.size(), 1u);
  // The wash covers the row (its inner edge lies half a pixel inside the fringe).
  EXPECT_LE(washes[0].min_y, row->min.y + 1.0f);
  EXPECT_GE(washes[0].max_y, row->max.y - 1.0f);
  EXPECT_LT(washes[0].min_x, row->min.x);
  EXPECT_NEAR(washes[0].max_x, 792.0f, 1.0f);
}

TEST_F(CentralPanel, LegendRows) {
  auto children = test::children_with_sizes({50, 30, 20});
  children[1].name = "a very long file name that cannot possibly fit beside the ring at this width.txt";
  show(children, ViewMode::Circles);
  struct Row {
    const char* percent;
    const char* size;
  };
  const Row rows[] = {{"50.0%", "50 Б"}, {"30.0%", "30 Б"}, {"20.0%", "20 Б"}};
  for (const Row& row : rows) {
    const auto percent = gui_.find(row.percent);
    const auto size = gui_.find(row.size);
    ASSERT_TRUE(percent && size) << gui_.dump();
    EXPECT_EQ(percent->color, ui::to_imgui(ui::TEXT_NORMAL));
    EXPECT_EQ(size->color, ui::to_imgui(ui::TEXT_WEAK));
    // Text starts on whole pixels: up to 1 short of the edge.
    EXPECT_NEAR(percent->max.x, 791.5f, 0.5f);
    EXPECT_LT(size->max.x, percent->min.x);
    EXPECT_NEAR(size->min.y, percent->min.y, 0.5f);
  }
  EXPECT_FALSE(gui_.find_containing("Остальное"));

  const auto folder = gui_.find("item0");
  ASSERT_TRUE(folder) << gui_.dump();
  EXPECT_EQ(folder->font, ui::font(ui::Face::Strong));
  EXPECT_EQ(folder->color, ui::to_imgui(ui::TEXT_STRONG));
  const auto file = gui_.find_containing("a very long");
  ASSERT_TRUE(file) << gui_.dump();
  EXPECT_EQ(file->font, ui::font(ui::Face::Body));
  EXPECT_EQ(file->color, ui::to_imgui(ui::TEXT_NORMAL));
  EXPECT_TRUE(file->text.ends_with("…")) << file->text;
  EXPECT_LT(file->max.x, gui_.find("30 Б")->min.x) << "the cut name stays clear of the numbers";
}

// Texts of one legend or list row: those of the last frame whose top is at y.
std::vector<test::DrawnText> texts_at(const test::GuiHarness& gui, float y) {
  std::vector<test::DrawnText> row;
  for (const test::DrawnText& t : gui.texts()) {
    if (std::abs(t.min.y - y) < 1.0f) row.push_back(t);
  }
  std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.min.x < b.min.x; });
  return row;
}

// However narrow the legend, its texts never overlap nor reach over the swatch;
// as it narrows the name goes first (shrinking), then the size, then the percentage.
TEST(Legend, NarrowRowsDropNameThenSizeThenPercentage) {
  auto children = test::children_with_sizes({5000, 3000, 2000});
  children[0].name = "Документы и настройки";
  children[1].name = "a rather long file name.iso";
  const RingTotals totals = ring_totals(children);
  test::GuiHarness gui(ImVec2(400, 200));
  std::optional<Command> command;
  bool saw_all_three = false;
  bool saw_without_name = false;
  bool saw_percent_alone = false;
  for (float width = 260.0f; width >= 4.0f; width -= 2.0f) {
    SCOPED_TRACE(::testing::Message() << "width " << width);
    gui.frames(2,
               [&] { in_window(ImVec2(0, 0), ImVec2(width, 200), [&] { draw_legend(children, totals, command); }); });
    for (std::size_t i = 0; i < children.size(); ++i) {
      const std::string size = format_size(children[i].size);
      const std::string percent = format_percent(legend_percent(children[i].size, share_divisor(children, totals)));
      // Rows are 14 high (the text line) and 8 apart.
      const auto row = texts_at(gui, static_cast<float>(i) * 22.0f);
      const auto is = [&](const test::DrawnText& t, const std::string& text) { return t.text == text; };
      bool has_size = false;
      bool has_percent = false;
      bool has_name = false;
      for (std::size_t j = 0; j < row.size(); ++j) {
        EXPECT_GE(row[j].min.x, SWATCH_SIZE + 8.0f - 0.5f) << row[j].text << " reaches over the swatch";
        if (j + 1 < row.size()) {
          EXPECT_LE(row[j].max.x, row[j + 1].min.x) << row[j].text << " over " << row[j + 1].text;
        }
        if (is(row[j], size)) {
          has_size = true;
        } else if (is(row[j], percent)) {
          has_percent = true;
          EXPECT_NEAR(row[j].max.x, width, 1.0f) << "flush right";
        } else {
          has_name = true;
        }
      }
      EXPECT_TRUE(!has_name || has_size) << "the name goes before the size";
      EXPECT_TRUE(!has_size || has_percent) << "the size goes before the percentage";
      saw_all_three |= has_name && has_size;
      saw_without_name |= has_size && !has_name;
      saw_percent_alone |= has_percent && !has_size;
    }
  }
  EXPECT_TRUE(saw_all_three && saw_without_name && saw_percent_alone);
}

TEST_F(CentralPanel, RingCentreTexts) {
  show(test::children_with_sizes({1024, 1024, 512}), ViewMode::Circles);
  const auto total = gui_.find("2.5 КБ");
  const auto caption = gui_.find("всего");
  ASSERT_TRUE(total && caption) << gui_.dump();
  EXPECT_EQ(total->size, 16.0f);
  EXPECT_EQ(total->color, ui::to_imgui(RING_TOTAL_COLOR));
  EXPECT_EQ(caption->size, 11.0f);
  EXPECT_EQ(caption->color, ui::to_imgui(RING_CAPTION_COLOR));
  // Centred on the ring's centre, 18 apart.
  EXPECT_NEAR(total->centre().x, caption->centre().x, 1.0f);
  EXPECT_NEAR(caption->centre().y - total->centre().y, 18.0f, 1.0f);
  // A slice per child, each in its own colour.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(test::shapes_of_color(gui_.draw_data(), ui::to_imgui(SLICE_COLORS[i])).empty()) << i;
  }
}

// Slices are filled out to their arcs and no further: no smoothed rim along the
// arcs, no fringe (the separators alone mark where slices meet).
TEST(CirclesView, SlicesEndAtTheirArcs) {
  test::GuiHarness gui(ImVec2(500, 400));
  const auto children = test::children_with_sizes({50, 30, 20});
  std::optional<Command> command;
  gui.frames(2, [&] { in_window(ImVec2(0, 0), ImVec2(400, 300), [&] { draw_circles_view(children, command); }); });
  const RingGeometry ring = ring_geometry({0, 0, 400, 300});
  const ImDrawData* data = gui.draw_data();
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(i);
    const ImU32 rgb = ui::to_imgui(SLICE_COLORS[i]) & ~IM_COL32_A_MASK;
    int vertices = 0;
    for (int l = 0; l < data->CmdListsCount; ++l) {
      for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
        const float d = std::hypot(v.pos.x - ring.centre.x, v.pos.y - ring.centre.y);
        // The legend's swatches share the colours, well right of the ring.
        if ((v.col & ~IM_COL32_A_MASK) != rgb || d > ring.outer_radius + 12.0f) continue;
        ++vertices;
        EXPECT_GE(d, ring.inner_radius - 0.01f);
        EXPECT_LE(d, ring.outer_radius + 0.01f);
      }
    }
    EXPECT_GT(vertices, 0);
  }
}

// The total and its caption stay inside the hole however small the ring.
TEST(CirclesView, CentreTextsStayInTheHole) {
  const auto children = test::children_with_sizes({5000, 3000, 2000});
  const ImVec2 views[] = {{400, 300}, {220, 120}, {184, 400}, {150, 90}, {120, 70}};
  for (const ImVec2 size : views) {
    SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
    test::GuiHarness gui(ImVec2(500, 500));
    std::optional<Command> command;
    gui.frames(2, [&] { in_window(ImVec2(0, 0), size, [&] { draw_circles_view(children, command); }); });
    const RingGeometry ring = ring_geometry({0, 0, size.x, size.y});
    int shown = 0;
    for (const test::DrawnText& t : gui.texts()) {
      // The legend's sizes share the caption's grey, not its face.
      if (t.font != ui::font(ui::Face::Size16) && t.font != ui::font(ui::Face::Size11)) continue;
      ++shown;
      for (const ImVec2 corner : {t.min, t.max, ImVec2(t.min.x, t.max.y), ImVec2(t.max.x, t.min.y)}) {
        EXPECT_LE(std::hypot(corner.x - ring.centre.x, corner.y - ring.centre.y), ring.inner_radius) << t.text;
      }
    }
    if (size.x == 400) {
      EXPECT_EQ(shown, 2) << gui.dump();
    }
  }
}

TEST_F(CentralPanel, ListShowsAtMost200Rows) {
  show(test::descending_children(250), ViewMode::List);
  EXPECT_TRUE(gui_.find("item0")) << gui_.dump();
  // Scroll the list to its end.
  gui_.move_mouse(ImVec2(400, 300));
  ImGui::SetCurrentContext(gui_.context());
  ImGui::GetIO().MouseWheel = -10000.0f;
  gui_.frame(draw_);
  gui_.frames(2, draw_);
  EXPECT_TRUE(gui_.find("item199")) << gui_.dump();
  EXPECT_FALSE(gui_.find("item200")) << gui_.dump();
  EXPECT_FALSE(gui_.find("item0"));
}

TEST_F(CentralPanel, ListRowParts) {
  show(test::children_with_sizes({100, 50, 0}), ViewMode::List);
  const ImU32 track = ui::to_imgui(TRACK_COLOR);
  const auto tracks = test::shapes_of_color(gui_.draw_data(), track);
  ASSERT_EQ(tracks.size(), 3u);
  // Content 784 wide: the bar gets 784 - 200 - 8 - 90.
  for (const Rect& t : tracks) {
    EXPECT_NEAR(t.width(), 486.0f, 1.0f);
    EXPECT_NEAR(t.height(), 16.0f, 1.0f);
    EXPECT_NEAR(t.min_x, 8.0f + 208.0f, 1.0f);
  }
  const auto full = test::shapes_of_color(gui_.draw_data(), ui::to_imgui(heat_color(1.0f)));
  ASSERT_EQ(full.size(), 1u);
  EXPECT_NEAR(full[0].width(), 486.0f, 1.0f);
  const auto empty = test::shapes_of_color(gui_.draw_data(), ui::to_imgui(HEAT_STOPS[0]));
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_NEAR(empty[0].width(), 486.0f * 0.02f, 1.0f);

  // Names centred in the 200-wide column, sizes just after the bar.
  const auto name = gui_.find("item1");
  ASSERT_TRUE(name) << gui_.dump();
  EXPECT_NEAR(name->centre().x, 8.0f + 100.0f, 1.0f);
  const auto size = gui_.find("50 Б");
  ASSERT_TRUE(size) << gui_.dump();
  EXPECT_NEAR(size->min.x, 8.0f + 208.0f + 486.0f + 8.0f, 1.0f);
}

// The narrowest central panel the window allows (760 less the widest folder
// panel, 560): every row still shows its bar and its size.
TEST(ListView, BarAndSizeStayInViewInTheNarrowestPanel) {
  test::GuiHarness gui(ImVec2(200, 400));
  App app;
  app.current = FOLDER;
  app.root = folder_with(test::descending_children(40, 1000));
  app.view = ViewMode::List;
  test::TestHost host = central_only();
  gui.frames(3, [&] { app.update(host); });
  // Content from 8 to 192, less the list's scroll bar.
  const float visible_right = 192.0f - ImGui::GetStyle().ScrollbarSize;
  const auto tracks = test::shapes_of_color(gui.draw_data(), ui::to_imgui(TRACK_COLOR));
  ASSERT_GE(tracks.size(), 10u);
  for (const Rect& t : tracks) {
    EXPECT_GE(t.width(), LIST_MIN_BAR_WIDTH - 1.0f);
    EXPECT_LE(t.max_x, visible_right);
  }
  for (std::size_t i = 0; i < 10; ++i) {
    const auto size = gui.find(format_size((40 - i) * 1000));
    ASSERT_TRUE(size) << gui.dump();
    EXPECT_LE(size->max.x, visible_right) << size->text;
    EXPECT_GE(size->min.x, tracks[i].max_x) << size->text;
  }
}

TEST(TilesView, LabelsOnlyOnTilesLargerThan46By24) {
  struct Case {
    float width;  // of the drawn tile
    float height;
    bool labelled;
  };
  const Case cases[] = {{46.0f, 24.0f, false}, {46.0f, 60.0f, false}, {80.0f, 24.0f, false}, {46.5f, 24.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    test::GuiHarness gui(ImVec2(300, 300));
    const auto children = test::children_with_sizes({5000});
    std::optional<Command> command;
    // The view runs from the cursor to the window's corner (200, 200); one tile
    // covers it less a pixel on each side.
    const ImVec2 origin(200.0f - c.width - 2.0f, 200.0f - c.height - 2.0f);
    gui.frames(2, [&] {
      in_window(ImVec2(0, 0), ImVec2(200, 200), [&] {
        ImGui::SetCursorScreenPos(origin);
        draw_tiles_view(children, command);
      });
    });
    const auto name = gui.find("item0");
    const auto size = gui.find("4.9 КБ");
    EXPECT_EQ(name.has_value(), c.labelled) << gui.dump();
    EXPECT_EQ(size.has_value(), c.labelled) << gui.dump();
    if (!name || !size) continue;
    EXPECT_EQ(name->size, 12.0f);
    EXPECT_EQ(name->color, ui::to_imgui(TILE_NAME_COLOR));
    EXPECT_EQ(size->size, 10.0f);
    EXPECT_EQ(size->color, ui::to_imgui(TILE_SIZE_COLOR));
    EXPECT_NEAR(name->min.x, origin.x + 1.0f + 6.0f, 1.0f);
    EXPECT_NEAR(name->min.y, origin.y + 1.0f + 5.0f, 1.0f);
    EXPECT_NEAR(size->min.x, origin.x + 1.0f + 6.0f, 1.0f);
    EXPECT_NEAR(size->min.y, origin.y + 1.0f + 20.0f, 1.0f);
  }
}

TEST(TilesView, SliverIsNeitherDrawnNorClickable) {
  test::GuiHarness gui(ImVec2(300, 300));
  // 981 : 19 in a 100-wide view leaves the second tile 1.9 wide.
  const auto children = test::children_with_sizes({981, 19});
  std::optional<Command> command;
  const auto draw = [&] {
    command.reset();
    in_window(ImVec2(0, 0), ImVec2(100, 50), [&] { draw_tiles_view(children, command); });
  };
  gui.frames(2, draw);
  const ImU32 big = ui::to_imgui(heat_color(1.0f));
  const ImU32 sliver = ui::to_imgui(heat_color(19.0f / 981.0f));
  ASSERT_NE(big, sliver);
  EXPECT_EQ(test::shapes_of_color(gui.draw_data(), big).size(), 1u);
  EXPECT_TRUE(test::shapes_of_color(gui.draw_data(), sliver).empty());
  gui.click(ImVec2(99.0f, 25.0f), draw);
  EXPECT_FALSE(command.has_value());
  gui.click(ImVec2(50.0f, 25.0f), draw);
  const auto* open = command ? std::get_if<TreeAction>(&*command) : nullptr;
  ASSERT_TRUE(open);
  EXPECT_EQ(open->kind, TreeAction::Kind::Open);
  EXPECT_TRUE(path_equal(open->path, path_from_utf8("/data/item0")));
}

TEST(TilesView, HoverOutlinesTheTile) {
  test::GuiHarness gui(ImVec2(300, 300));
  const auto children = test::children_with_sizes({50, 50});
  std::optional<Command> command;
  const auto draw = [&] { in_window(ImVec2(0, 0), ImVec2(200, 100), [&] { draw_tiles_view(children, command); }); };
  const ImU32 white = ui::to_imgui(TILE_OUTLINE_COLOR);
  const auto outlines = [&] {
    auto shapes = test::shapes_of_color(gui.draw_data(), white);
    // Labels are white too: keep only what spans a whole tile.
    std::erase_if(shapes, [](const Rect& r) { return r.width() < 90.0f; });
    return shapes;
  };
  gui.frames(2, draw);
  EXPECT_TRUE(outlines().empty());
  gui.move_mouse(ImVec2(150, 50));
  gui.frames(2, draw);
  const auto hovered = outlines();
  ASSERT_EQ(hovered.size(), 1u);
  EXPECT_NEAR(hovered[0].min_x, 101.0f, 1.0f);
  EXPECT_NEAR(hovered[0].max_x, 199.0f, 1.0f);
}

}  // namespace
}  // namespace bc
