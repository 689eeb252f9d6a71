// Every fixed length of the row, ring and tile geometry follows the display's
// scale (dpi / 96): at scale s a view s times as large is laid out s times as
// large, cells stay in order without overlapping, and scale 1 is the plain layout.
#include <gtest/gtest.h>

#include <string>

#include "folder_children.hpp"
#include "visual/ring.hpp"
#include "visual/rows.hpp"
#include "visual/tiles.hpp"
#include "visual/tree_geometry.hpp"

namespace bc {
namespace {

constexpr float SCALES[] = {1.0f, 1.25f, 1.5f, 2.0f};

Rect times(const Rect& r, float s) { return {r.min_x * s, r.min_y * s, r.max_x * s, r.max_y * s}; }

std::string at(float scale) { return "scale " + std::to_string(scale); }

TEST(ScaledLayout, WholePixelsAndScaleOneUnchanged) {
  const struct {
    float points;
    float scale;
    float pixels;
  } cases[] = {
      {22, 1.0f, 22}, {22, 1.5f, 33}, {22, 2.0f, 44}, {22, 1.25f, 28},  // 27.5 rounds up
      {7, 1.5f, 11},  {1, 1.5f, 2},   {1, 1.25f, 1},  {0, 2.0f, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(scaled(c.points, c.scale), c.pixels) << c.points << " at " << c.scale;
}

TEST(ScaledLayout, TreeRowCellsGrowWithTheScaleAndNeverOverlap) {
  for (const float s : SCALES) {
    SCOPED_TRACE(at(s));
    for (const int depth : {0, 3}) {
      const TreeRowGeometry g = tree_row_geometry(10.0f, 100.0f, 600.0f * s, depth, 5, 10, s);
      EXPECT_EQ(g.row.height(), scaled(22, s));
      EXPECT_EQ(g.expander.width(), scaled(20, s));
      EXPECT_EQ(g.expander.height(), scaled(20, s));
      EXPECT_EQ(g.track.width(), scaled(46, s));
      EXPECT_EQ(g.track.height(), scaled(8, s));
      EXPECT_EQ(g.size_cell.width(), scaled(66, s));
      EXPECT_EQ(g.expander.min_x - g.row.min_x, static_cast<float>(depth) * scaled(16, s));
      // Left to right without overlap, all inside the row.
      EXPECT_LE(g.expander.max_x, g.name_x);
      EXPECT_LT(g.name_x, g.name_cell.max_x);
      EXPECT_LE(g.name_cell.max_x, g.track.min_x);
      EXPECT_LE(g.track.max_x, g.size_cell.min_x);
      EXPECT_EQ(g.size_cell.max_x, g.row.max_x);
      EXPECT_GE(g.expander.min_y, g.row.min_y);
      EXPECT_LE(g.expander.max_y, g.row.max_y);
      EXPECT_GE(g.track.min_y, g.row.min_y);
      EXPECT_LE(g.track.max_y, g.row.max_y);
      // A file's name (after the space of a button) lines up with a folder's.
      if (depth > 0) {
        EXPECT_EQ(g.name_x - g.row.min_x, tree_child_content_offset(depth - 1, s));
      }
    }
    EXPECT_EQ(tree_name_width(0.0f, s), scaled(60, s)) << "the name's minimum";
  }
}

TEST(ScaledLayout, ListRowsScaleWithTheirRow) {
  // A row s times as wide at scale s is the plain row times s (scales where every length is whole).
  for (const float s : {1.5f, 2.0f}) {
    SCOPED_TRACE(at(s));
    for (const float width : {784.0f, 317.0f, 170.0f, 50.0f}) {
      const ListRowLayout plain = list_row_layout(width, 8);
      const ListRowLayout row = list_row_layout(width * s, 8 * s, s);
      EXPECT_EQ(row.name_width, plain.name_width * s) << width;
      EXPECT_EQ(row.bar_x, plain.bar_x * s) << width;
      EXPECT_EQ(row.bar_width, plain.bar_width * s) << width;
      EXPECT_EQ(row.size_x, plain.size_x * s) << width;
    }
    const LegendRowLayout plain = legend_row_layout(0, 300, 50, 30, 8);
    const LegendRowLayout row = legend_row_layout(0, 300 * s, 50 * s, 30 * s, 8 * s, s);
    EXPECT_EQ(row.name_x, plain.name_x * s);
    EXPECT_EQ(row.name_room, plain.name_room * s);
    EXPECT_EQ(row.size_x, plain.size_x * s);
    EXPECT_EQ(row.percent_x, plain.percent_x * s);
  }
}

TEST(ScaledLayout, RingAndItsCentreTextsScale) {
  for (const float s : {1.5f, 2.0f}) {
    SCOPED_TRACE(at(s));
    for (const Rect view : {Rect{10, 20, 1010, 420}, Rect{0, 0, 200, 110}, Rect{0, 0, 100, 60}}) {
      const RingGeometry plain = ring_geometry(view);
      const RingGeometry ring = ring_geometry(times(view, s), s);
      EXPECT_FLOAT_EQ(ring.diameter, plain.diameter * s);
      EXPECT_FLOAT_EQ(ring.centre.x, plain.centre.x * s);
      EXPECT_FLOAT_EQ(ring.centre.y, plain.centre.y * s);
      EXPECT_FLOAT_EQ(ring.outer_radius, plain.outer_radius * s);
      EXPECT_FLOAT_EQ(ring.legend.min_x, plain.legend.min_x * s);
      EXPECT_FLOAT_EQ(ring.legend.max_x, view.max_x * s) << "the legend ends at the view's edge";
    }
    // A hole where both texts fit whole: sizes and offsets are the points times s.
    const CentreTexts texts = centre_texts(100.0f * s, 60.0f * s, 30.0f * s, s);
    ASSERT_TRUE(texts.total.shown);
    ASSERT_TRUE(texts.caption.shown);
    EXPECT_FLOAT_EQ(texts.total.size, RING_TOTAL_SIZE * s);
    EXPECT_FLOAT_EQ(texts.total.offset, RING_TOTAL_OFFSET * s);
    EXPECT_FLOAT_EQ(texts.caption.size, RING_CAPTION_SIZE * s);
    EXPECT_FLOAT_EQ(texts.caption.offset, RING_CAPTION_OFFSET * s);
    // A hole too small for the caption at this scale leaves it out, as at scale 1.
    const CentreTexts small = centre_texts(20.0f * s, 60.0f * s, 30.0f * s, s);
    const CentreTexts small_plain = centre_texts(20.0f, 60.0f, 30.0f);
    EXPECT_EQ(small.caption.shown, small_plain.caption.shown);
    EXPECT_EQ(small.total.shown, small_plain.total.shown);
  }
}

TEST(ScaledLayout, TilesKeepTheirGapAndLabelsAtEveryScale) {
  const auto children = test::children_with_sizes({50, 30, 20});
  for (const float s : SCALES) {
    SCOPED_TRACE(at(s));
    const std::vector<Tile> tiles = plan_tiles(children, times({0, 0, 400, 200}, s), s);
    const std::vector<Tile> plain = plan_tiles(children, {0, 0, 400, 200});
    ASSERT_EQ(tiles.size(), plain.size());
    const float gap = scaled(1, s);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const Rect layout = times(plain[i].drawn.shrunk(-1.0f), s);
      EXPECT_NEAR(tiles[i].drawn.min_x, layout.min_x + gap, 1e-3f);
      EXPECT_NEAR(tiles[i].drawn.max_y, layout.max_y - gap, 1e-3f);
      EXPECT_EQ(tiles[i].labelled, plain[i].labelled);
    }
    // The label threshold grows with the scale: a 46 × 24-point tile stays unlabelled.
    const Rect just_below{0, 0, scaled(46, s) + 2 * gap, scaled(24, s) + 2 * gap};
    const auto one = plan_tiles(test::children_with_sizes({10}), just_below, s);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FALSE(one[0].labelled);
  }
}

}  // namespace
}  // namespace bc
