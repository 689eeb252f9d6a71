/*
 * Checks the numbers behind the list rows and the legend: bar widths and colours, percentages, and
 * where each cell begins. Bars are measured against size_reference, the legend's percentages
 * against share_divisor, so the largest child fills its bar but need not reach 100 percent in the
 * legend. As rows narrow, the layouts give up room in a fixed order.
 */
#include "visual/rows.hpp"

#include <gtest/gtest.h>

#include "folder_children.hpp"
#include "visual/format.hpp"
#include "visual/ring.hpp"
#include "visual/share.hpp"

namespace bc {
namespace {

TEST(ListBarWidth, LeavesRoomForTheSizeButNeverBelow20) {
  const std::pair<float, float> cases[] = {{500, 410}, {111, 21}, {110, 20}, {100, 20}, {0, 20}, {-50, 20}};
  for (const auto& [available, width] : cases) EXPECT_EQ(list_bar_width(available), width) << available;
}

// The bar is at least 2 % wide, but its colour follows the true share: 1 of 1000 would be 0.2 wide
// and is held at 4, yet coloured as 0.001.
TEST(ListBarFill, Table) {
  struct Case {
    std::vector<std::uint64_t> sizes;
    std::size_t row;
    float width;
    Rgba color;
  };
  const Case cases[] = {
      {{100, 50, 0}, 0, 200, heat_color(1.0f)},  // the largest: full and red
      {{100, 50, 0}, 1, 100, heat_color(0.5f)},
      {{100, 50, 0}, 2, 4, HEAT_STOPS[0]},  // empty still shows 2 %, teal
      {{1000, 1}, 1, 4, heat_color(0.001f)},
      {{0, 0}, 0, 4, HEAT_STOPS[0]},  // all empty: every bar 2 %
      {{0, 0}, 1, 4, HEAT_STOPS[0]},
  };
  for (const Case& c : cases) {
    const auto children = test::children_with_sizes(c.sizes);
    const BarFill fill = list_bar_fill(children[c.row].size, size_reference(children), 200.0f);
    EXPECT_FLOAT_EQ(fill.width, c.width) << "row " << c.row << " of " << c.sizes.front();
    EXPECT_EQ(fill.color, c.color) << "row " << c.row << " of " << c.sizes.front();
  }
}

TEST(LegendPercent, ReadsAsTheLegendShowsIt) {
  struct Case {
    std::vector<std::uint64_t> sizes;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {{50, 30, 20}, {"50.0%", "30.0%", "20.0%"}},
      {{2, 1}, {"66.7%", "33.3%"}},
      {{0, 0}, {"0.0%", "0.0%"}},
  };
  for (const Case& c : cases) {
    const auto children = test::children_with_sizes(c.sizes);
    const RingTotals totals = ring_totals(children);
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(format_percent(legend_percent(children[i].size, share_divisor(children, totals))), c.texts[i]);
    }
  }
}

// Percentages are measured against all 20 children, not just the 14 with rows: 20 down to 7 add up
// to 189 of 210, or 90 %.
TEST(LegendPercent, FourteenRowsOfTwentyAddUpToLessThan100) {
  const auto children = test::descending_children(20);
  const RingTotals totals = ring_totals(children);
  float sum = 0.0f;
  for (std::size_t i = 0; i < totals.k; ++i) sum += legend_percent(children[i].size, share_divisor(children, totals));
  EXPECT_NEAR(sum, 100.0f * 189.0f / 210.0f, 1e-3f);
}

TEST(LegendRestText, MiddleDotAndSize) {
  EXPECT_EQ(legend_rest_text(21), "Остальное · 21 Б");
  EXPECT_EQ(legend_rest_text(1536), "Остальное · 1.5 КБ");
}

// Cells are placed from the right edge: the percentage at 310 - 30 = 280, the size at 280 - 8 - 40
// = 232. The name starts at 30 and ends a gap before the size: 232 - 8 - 30 = 194.
TEST(LegendRowLayout, NameTakesWhatTheNumbersLeave) {
  const LegendRowLayout wide = legend_row_layout(10, 310, 40, 30, 8);
  EXPECT_EQ(wide.swatch_x, 10);
  EXPECT_EQ(wide.name_x, 30);
  EXPECT_EQ(wide.percent_x, 280);
  EXPECT_EQ(wide.size_x, 232);
  EXPECT_EQ(wide.name_room, 194);
  EXPECT_TRUE(wide.has_size && wide.has_percent);
}

// Texts start at 20 (swatch 12, gap 8); the size is 40 wide, the percentage 30.
TEST(LegendRowLayout, NarrowRowsLeaveOutSizeThenPercentage) {
  struct Case {
    float right;
    float name_room;
    bool has_size;
    bool has_percent;
  };
  // A number stays while it starts no further left than the name: at 98 the size starts at 98 - 30
  // - 8 - 40 = 20 and is kept, at 97 it would start at 19 and is left out.
  const Case cases[] = {
      {200, 94, true, true}, {106, 0, true, true},  {98, 0, true, true},  {97, 0, false, true},
      {50, 0, false, true},  {49, 0, false, false}, {0, 0, false, false},
  };
  for (const Case& c : cases) {
    const LegendRowLayout row = legend_row_layout(0, c.right, 40, 30, 8);
    EXPECT_EQ(row.name_x, 20) << c.right;
    EXPECT_EQ(row.name_room, c.name_room) << c.right;
    EXPECT_EQ(row.has_size, c.has_size) << c.right;
    EXPECT_EQ(row.has_percent, c.has_percent) << c.right;
    // Set even when has_percent is false, and then possibly negative (-30 at a width of 0), so the
    // flag has to be looked at first.
    EXPECT_EQ(row.percent_x, c.right - 30) << c.right;
  }
}

// Normal widths keep the 200-wide name column; narrower rows take from the name
// first, so the bar keeps at least 20 and the size its 90.
TEST(ListRowLayout, NameColumnGivesWay) {
  struct Case {
    float row_width;
    float name_width;
    float bar_width;
  };
  const Case cases[] = {
      {784, 200, 486}, {318, 200, 20}, {317, 199, 20}, {170, 52, 20}, {118, 0, 20}, {50, 0, 20},
  };
  for (const Case& c : cases) {
    const ListRowLayout row = list_row_layout(c.row_width, 8);
    EXPECT_EQ(row.name_width, c.name_width) << c.row_width;
    EXPECT_EQ(row.bar_x, c.name_width + 8) << c.row_width;
    EXPECT_EQ(row.bar_width, c.bar_width) << c.row_width;
    EXPECT_EQ(row.size_x, row.bar_x + c.bar_width + 8) << c.row_width;
    // 118 = 8 + 20 + 90 is the narrowest row that still holds bar and size, with no name left.
    // LIST_SIZE_ROOM includes the gap before the size, hence the - 8.
    if (c.row_width >= 118) {
      EXPECT_LE(row.size_x + LIST_SIZE_ROOM - 8, c.row_width) << "the size stays in the row";
    }
  }
}

}  // namespace
}  // namespace bc
