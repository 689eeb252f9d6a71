#include "visual/tiles.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "folder_children.hpp"

namespace bc {

void PrintTo(const Rect& r, std::ostream* os) {
  *os << '(' << r.min_x << ", " << r.min_y << ")-(" << r.max_x << ", " << r.max_y << ')';
}

namespace {

constexpr float TOLERANCE = 1e-3f;

void expect_rect_near(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.min_x, want.min_x, TOLERANCE) << ::testing::PrintToString(got);
  EXPECT_NEAR(got.min_y, want.min_y, TOLERANCE) << ::testing::PrintToString(got);
  EXPECT_NEAR(got.max_x, want.max_x, TOLERANCE) << ::testing::PrintToString(got);
  EXPECT_NEAR(got.max_y, want.max_y, TOLERANCE) << ::testing::PrintToString(got);
}

std::vector<Rect> layout(const std::vector<std::uint64_t>& sizes, Rect view) {
  const auto children = test::children_with_sizes(sizes);
  const auto items = tile_items(children);
  std::vector<Rect> rects(items.size(), Rect::empty());
  layout_tiles(items, view, view.width() >= view.height(), rects);
  return rects;
}

TEST(LayoutTiles, ExampleLayouts) {
  struct Case {
    Rect view;
    std::vector<std::uint64_t> sizes;
    std::vector<Rect> want;
  };
  const Case cases[] = {
      // Widths win at 400 >= 200; 50 reaches half on its own; then 30 : 20 by height.
      {{0, 0, 400, 200}, {50, 30, 20}, {{0, 0, 200, 200}, {200, 0, 400, 120}, {200, 120, 400, 200}}},
      // A square view splits the width first; 10 of 12 puts x at 250.
      {{0, 0, 300, 300}, {10, 1, 1}, {{0, 0, 250, 300}, {250, 0, 300, 150}, {250, 150, 300, 300}}},
      // Taller than wide: the height is split first, then the width.
      {{0, 0, 100, 300}, {50, 30, 20}, {{0, 0, 100, 150}, {0, 150, 60, 300}, {60, 150, 100, 300}}},
      // Offsets carry through.
      {{10, 20, 410, 220}, {50, 30, 20}, {{10, 20, 210, 220}, {210, 20, 410, 140}, {210, 140, 410, 220}}},
      // Sizes of 0 weigh 1 each: equal halves.
      {{0, 0, 200, 100}, {0, 0}, {{0, 0, 100, 100}, {100, 0, 200, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.view));
    const auto rects = layout(c.sizes, c.view);
    ASSERT_EQ(rects.size(), c.want.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
      SCOPED_TRACE(i);
      expect_rect_near(rects[i], c.want[i]);
    }
  }
}

TEST(LayoutTiles, DirectionAlternatesWithDepthNotShape) {
  // Four equal items in a very wide view: width, then height, then width again,
  // although the halves are still wider than high.
  const auto rects = layout({1, 1, 1, 1}, {0, 0, 800, 100});
  expect_rect_near(rects[0], {0, 0, 400, 50});
  expect_rect_near(rects[1], {0, 50, 400, 100});
  expect_rect_near(rects[2], {400, 0, 800, 50});
  expect_rect_near(rects[3], {400, 50, 800, 100});
}

TEST(LayoutTiles, SplitCountNeverLeavesAGroupEmpty) {
  // The running sum reaches half only with the last item: k = m - 1 keeps one for
  // the second group.
  const auto rects = layout({1, 1, 1, 1000}, {0, 0, 100, 100});
  for (const Rect& r : rects) {
    EXPECT_GT(r.width(), 0.0f) << ::testing::PrintToString(r);
    EXPECT_GT(r.height(), 0.0f) << ::testing::PrintToString(r);
  }
  EXPECT_NEAR(rects[3].min_x, 300.0f / 1003.0f, 1e-4f) << "the big last item starts at 3/1003 of the width";
}

TEST(LayoutTiles, NoItemsLeavesRectanglesEmpty) {
  std::vector<Rect> rects(2, Rect::empty());
  layout_tiles({}, {0, 0, 100, 100}, true, rects);
  EXPECT_EQ(rects[0], Rect::empty());
  EXPECT_LT(rects[1].width(), 0.0f);
}

TEST(LayoutTiles, OneChildCoversTheView) {
  const Rect view{5, 7, 305, 107};
  EXPECT_EQ(layout({123}, view), std::vector<Rect>{view});
  const auto tiles = plan_tiles(test::children_with_sizes({123}), view);
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0].drawn, (Rect{6, 8, 304, 106}));
}

TEST(LayoutTiles, OnlyTheFirst80ChildrenAreLaidOut) {
  const auto children = test::descending_children(100);
  const auto items = tile_items(children);
  ASSERT_EQ(items.size(), MAX_TILES);
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].index, i);
    EXPECT_EQ(items[i].weight, static_cast<double>(100 - i));
  }
  // The 80 tiles share the whole view: nothing is kept back for the other 20.
  std::vector<Rect> rects(items.size(), Rect::empty());
  const Rect view{0, 0, 1000, 1000};
  layout_tiles(items, view, true, rects);
  double area = 0.0;
  for (const Rect& r : rects) area += static_cast<double>(r.width()) * r.height();
  EXPECT_NEAR(area, 1e6, 1.0);
}

TEST(LayoutTiles, IndexOutsideTheRectanglesIsSkipped) {
  const TileItem items[] = {{0, 1.0}, {7, 1.0}};
  std::vector<Rect> rects(1, Rect::empty());
  layout_tiles(items, {0, 0, 10, 10}, true, rects);
  EXPECT_EQ(rects[0], (Rect{0, 0, 5, 10}));
}

TEST(PlanTiles, GapColoursAndLabels) {
  const auto tiles = plan_tiles(test::children_with_sizes({50, 30, 20}), {0, 0, 400, 200});
  ASSERT_EQ(tiles.size(), 3u);
  expect_rect_near(tiles[0].drawn, {1, 1, 199, 199});
  expect_rect_near(tiles[1].drawn, {201, 1, 399, 119});
  expect_rect_near(tiles[2].drawn, {201, 121, 399, 199});
  EXPECT_EQ(tiles[0].fill, heat_color(1.0f));
  EXPECT_EQ(tiles[1].fill, heat_color(0.6f));
  EXPECT_EQ(tiles[2].fill, heat_color(0.4f));
  for (const Tile& t : tiles) EXPECT_TRUE(t.labelled);
}

TEST(PlanTiles, ChildrenOfSizeZeroAreTeal) {
  const auto tiles = plan_tiles(test::children_with_sizes({0, 0, 0}), {0, 0, 300, 300});
  ASSERT_EQ(tiles.size(), 3u);
  for (const Tile& t : tiles) EXPECT_EQ(t.fill, HEAT_STOPS[0]);
}

TEST(PlanTiles, LabelThreshold) {
  // One child: the drawn tile is the view less 1 on each side.
  struct Case {
    float drawn_width;
    float drawn_height;
    bool labelled;
  };
  const Case cases[] = {
      {46.0f, 100.0f, false}, {100.0f, 24.0f, false}, {46.0f, 24.0f, false},
      {46.5f, 24.5f, true},   {46.5f, 24.0f, false},  {200.0f, 200.0f, true},
  };
  for (const Case& c : cases) {
    const Rect view{0, 0, c.drawn_width + 2.0f, c.drawn_height + 2.0f};
    const auto tiles = plan_tiles(test::children_with_sizes({10}), view);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].labelled, c.labelled) << c.drawn_width << " x " << c.drawn_height;
  }
}

TEST(PlanTiles, TilesBelowTwoPixelsAreLeftOut) {
  struct Case {
    Rect view;
    std::size_t shown;
  };
  const Case cases[] = {
      {{0, 0, 1.9f, 100}, 0},
      {{0, 0, 100, 1.9f}, 0},
      {{0, 0, 2, 2}, 1},
      {{0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plan_tiles(test::children_with_sizes({10}), c.view).size(), c.shown) << ::testing::PrintToString(c.view);
  }
  // A 1.9-pixel sliver beside a big tile: only the big one is shown.
  const auto tiles = plan_tiles(test::children_with_sizes({981, 19}), {0, 0, 100, 50});
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0].index, 0u);
}

TEST(PlanTiles, NoChildrenNoTiles) { EXPECT_TRUE(plan_tiles({}, {0, 0, 100, 100}).empty()); }

}  // namespace
}  // namespace bc
