/*
 * Checks the arithmetic behind one row of the folder tree, with no GUI set up. tree_row_geometry
 * takes the row's left, top and width, the depth, and an entry's size with the scale to measure it
 * by. Rectangles read left, top, right, bottom and are compared exactly, since they hold whole
 * numbers; only the fill's width gets a tolerance.
 */
#include "visual/tree_geometry.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace bc {
namespace {

// The name gets the row's width less 128, but at least 60: 320 gives 192, 188 gives exactly 60,
// and 150 gives 60 instead of 22.
TEST(TreeGeometry, NameWidthLeavesRoomForBarAndSize) {
  const struct {
    float row;
    float name;
  } cases[] = {
      {600.0f, 472.0f}, {320.0f, 192.0f}, {188.0f, 60.0f},  // exactly the minimum
      {150.0f, 60.0f},  {0.0f, 60.0f},    {189.0f, 61.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(tree_name_width(c.row), c.name) << "row width " << c.row;
}

// The 128 kept from the name is a gap of 8, the 46 wide bar, another gap of 8 and the 66 wide size
// cell: 482 + 8 = 490, 536 + 8 = 544, 544 + 66 = 610.
TEST(TreeGeometry, CellsAtRowWidths) {
  const struct {
    float row_width;
    Rect name_cell;
    Rect track;
    Rect size_cell;
  } cases[] = {
      // 600: the size cell ends exactly at the row's right edge.
      {600.0f, {10, 100, 482, 122}, {490, 107, 536, 115}, {544, 100, 610, 122}},
      // 150: W stays 60, the bar and size cell reach past the row (which ends at 160).
      {150.0f, {10, 100, 70, 122}, {78, 107, 124, 115}, {132, 100, 198, 122}},
  };
  for (const auto& c : cases) {
    const TreeRowGeometry g = tree_row_geometry(10.0f, 100.0f, c.row_width, 0, 5, 10);
    EXPECT_EQ(g.row, (Rect{10.0f, 100.0f, 10.0f + c.row_width, 122.0f}));
    EXPECT_EQ(g.name_cell, c.name_cell) << c.row_width;
    EXPECT_EQ(g.track, c.track) << c.row_width;
    EXPECT_EQ(g.size_cell, c.size_cell) << c.row_width;
  }
}

// The bar's length is size / scale, held between 3 % and 100 % of 46, while the colour ignores the
// 3 % floor: 10 of 1000 is drawn 1.38 wide but is already past pure teal.
TEST(TreeGeometry, BarFillAndColour) {
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  const Rgba teal = rgb(63, 167, 150);
  const Rgba red = rgb(214, 67, 47);
  const struct {
    const char* what;
    std::uint64_t size;
    std::uint64_t scale;
    float fill_width;
    Rgba colour;
  } cases[] = {
      {"empty entry: 3 %", 0, 1000, 46.0f * 0.03f, teal},
      {"below 3 %: the bar is lifted, the colour is not", 10, 1000, 46.0f * 0.03f, rgb(65, 167, 146)},
      {"half", 500, 1000, 23.0f, rgb(232, 185, 63)},
      {"the largest entry", 1000, 1000, 46.0f, red},
      {"above the scale", 5000, 1000, 46.0f, red},
      {"scale of an empty root", 0, 1, 46.0f * 0.03f, teal},
      {"scale 0 counts as 1", 7, 0, 46.0f, red},
      {"largest sizes", max, max, 46.0f, red},
  };
  for (const auto& c : cases) {
    const TreeRowGeometry g = tree_row_geometry(0.0f, 0.0f, 320.0f, 0, c.size, c.scale);
    EXPECT_EQ(g.fill.min_x, g.track.min_x) << c.what;
    EXPECT_NEAR(g.fill.width(), c.fill_width, 1e-3f) << c.what;
    EXPECT_EQ(g.fill.min_y, g.track.min_y) << c.what;
    EXPECT_EQ(g.fill.max_y, g.track.max_y) << c.what;
    EXPECT_EQ(g.fill_color, c.colour) << c.what;
  }
}

TEST(TreeGeometry, BarIsCentredAndSizedOnTheRow) {
  const TreeRowGeometry g = tree_row_geometry(0.0f, 30.0f, 320.0f, 2, 1, 1);
  EXPECT_EQ(g.track.width(), 46.0f);
  EXPECT_EQ(g.track.height(), 8.0f);
  EXPECT_EQ((g.track.min_y + g.track.max_y) / 2.0f, 41.0f);
}

// Each level adds 16: the expander starts at 16 * depth and the name 24 after that, so depth 3
// gives 48 and 72.
TEST(TreeGeometry, IndentationAndNamesLineUp) {
  const struct {
    int depth;
    float expander_x;
    float name_x;
    float child_content;
  } cases[] = {
      {0, 0.0f, 24.0f, 40.0f},
      {1, 16.0f, 40.0f, 56.0f},
      {3, 48.0f, 72.0f, 88.0f},
  };
  for (const auto& c : cases) {
    const TreeRowGeometry g = tree_row_geometry(0.0f, 0.0f, 320.0f, c.depth, 1, 1);
    EXPECT_EQ(g.expander, (Rect{c.expander_x, 1.0f, c.expander_x + 20.0f, 21.0f})) << c.depth;
    EXPECT_EQ(g.name_x, c.name_x) << c.depth;
    EXPECT_EQ(tree_child_content_offset(c.depth), c.child_content) << c.depth;
    // The loading row's spinner starts where the children's names will.
    EXPECT_EQ(tree_row_geometry(0.0f, 0.0f, 320.0f, c.depth + 1, 1, 1).name_x, c.child_content) << c.depth;
  }
}

}  // namespace
}  // namespace bc
