/*
 * Checks the ring chart from its place in a view down to the polygons and lines that make it up.
 * ring_totals comes first: it gives up to 14 children a slice of their own and sums the others
 * into a rest. ring_slices then takes those totals with the same children. Each slice's start and
 * sweep feed ring_sector, and the boundary angles feed ring_separator. Angles begin at the top and
 * run clockwise, as y grows downwards. Sums past the largest u64 and sweeps of 0, NaN or infinity
 * have defined results too.
 */
#include "visual/ring.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "folder_children.hpp"
#include "visual/rows.hpp"

namespace bc {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Where the last slice must end: the top again, a full turn later.
constexpr float RING_END_ANGLE = RING_START_ANGLE + 2.0f * PI;

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The diameter d is the smaller of the height and 0.55 of the width. The outer radius is d / 2 -
// 16 but at least 24, the inner one 0.58 of the outer. The centre lies 8 + d / 2 from the left
// edge and the legend begins 24 past the ring: in the first row 10 + 8 + 200 = 218, then 218 + 184
// + 24 = 426.
TEST(RingGeometry, Table) {
  struct Case {
    Rect view;
    float diameter;
    Point centre;
    float outer;
    float inner;
    float legend_x;
  };
  const Case cases[] = {
      // 0.55 of the width (550) exceeds the height: the height decides.
      {{10, 20, 1010, 420}, 400, {218, 220}, 184, 106.72f, 426},
      {{0, 0, 1000, 400}, 400, {208, 200}, 184, 106.72f, 416},
      // 200 wide: 0.55 · 200 = 110 decides however tall the view is.
      {{0, 0, 200, 110}, 110, {63, 55}, 39, 22.62f, 126},
      {{0, 0, 200, 1000}, 110, {63, 500}, 39, 22.62f, 126},
      // d / 2 - 16 = 11.5 is below 24: the radius is held at 24 and spills over.
      {{0, 0, 100, 60}, 55, {35.5f, 30}, 24, 13.92f, 83.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.view.width() << " x " << c.view.height());
    const RingGeometry g = ring_geometry(c.view);
    EXPECT_FLOAT_EQ(g.diameter, c.diameter);
    EXPECT_FLOAT_EQ(g.centre.x, c.centre.x);
    EXPECT_FLOAT_EQ(g.centre.y, c.centre.y);
    EXPECT_FLOAT_EQ(g.outer_radius, c.outer);
    EXPECT_FLOAT_EQ(g.inner_radius, c.inner);
    EXPECT_FLOAT_EQ(g.legend.min_x, c.legend_x);
    EXPECT_EQ(g.legend.min_y, c.view.min_y);
    EXPECT_EQ(g.legend.max_x, c.view.max_x);
    EXPECT_EQ(g.legend.max_y, c.view.max_y);
  }
}

// k counts the children with a slice of their own, at most 14, and rest sums the others: for sizes
// 20 down to 1 that is 6 + 5 + 4 + 3 + 2 + 1 = 21 of 210. total is sum raised to at least 1, so it
// can be divided by even when all children are empty.
TEST(RingTotals, Table) {
  struct Case {
    std::vector<std::uint64_t> sizes;
    RingTotals want;
  };
  constexpr auto MAX = std::numeric_limits<std::uint64_t>::max();
  const Case cases[] = {
      {{}, {0, 0, 0, 1}},
      {{500}, {1, 0, 500, 500}},
      {{50, 30, 20}, {3, 0, 100, 100}},
      {{0, 0, 0}, {3, 0, 0, 1}},
      {{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {14, 0, 105, 105}},
      {{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {14, 21, 210, 210}},
      // The children after the 14th all empty: no rest.
      {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0}, {14, 0, 126, 126}},
      // Sums stop at the largest u64 instead of wrapping to a small size.
      {{MAX, MAX}, {2, 0, MAX, MAX}},
  };
  for (const Case& c : cases) {
    const RingTotals got = ring_totals(test::children_with_sizes(c.sizes));
    EXPECT_EQ(got.k, c.want.k) << c.sizes.size() << " children";
    EXPECT_EQ(got.rest, c.want.rest) << c.sizes.size() << " children";
    EXPECT_EQ(got.sum, c.want.sum) << c.sizes.size() << " children";
    EXPECT_EQ(got.total, c.want.total) << c.sizes.size() << " children";
  }
  auto many = std::vector<std::uint64_t>(16, MAX);
  const RingTotals saturated = ring_totals(test::children_with_sizes(many));
  EXPECT_EQ(saturated.rest, MAX);
  EXPECT_EQ(saturated.sum, MAX);
}

RingSlices slices_of(const std::vector<std::uint64_t>& sizes) {
  const auto children = test::children_with_sizes(sizes);
  return ring_slices(children, ring_totals(children));
}

TEST(RingSlices, OneChildGoesAllTheWayRound) {
  const RingSlices r = slices_of({500});
  ASSERT_EQ(r.slices.size(), 1u);
  EXPECT_EQ(r.slices[0].start, -1.5707964f);
  EXPECT_EQ(r.slices[0].sweep, 2.0f * PI);
  EXPECT_EQ(r.slices[0].color, SLICE_COLORS[0]);
  EXPECT_EQ(sector_segment_count(r.slices[0].sweep), 79u);
  EXPECT_EQ(ring_sector({0, 0}, 50, 29, r.slices[0].start, r.slices[0].sweep).size(), 79u);
  // Two boundaries, both at the top: the separator there is drawn twice.
  ASSERT_EQ(r.angles.size(), 2u);
  const Point centre{100, 100};
  const Segment first = ring_separator(centre, 50, 29, r.angles[0]);
  const Segment last = ring_separator(centre, 50, 29, r.angles[1]);
  EXPECT_LT(distance(first.to, last.to), 1e-3f);
  EXPECT_LT(distance(first.from, last.from), 1e-3f);
}

// n slices have n + 1 boundaries, and each slice starts exactly on its own boundary, so separators
// and sectors meet. The last boundary carries the rounding of 14 additions and therefore gets a
// tolerance.
TEST(RingSlices, FourteenChildrenHaveNoRestSlice) {
  const RingSlices r = slices_of({14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  ASSERT_EQ(r.slices.size(), 14u);
  ASSERT_EQ(r.angles.size(), 15u);
  for (std::size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(r.slices[i].color, SLICE_COLORS[i]);
    EXPECT_EQ(r.slices[i].start, r.angles[i]);
    EXPECT_EQ(r.angles[i + 1], r.slices[i].start + r.slices[i].sweep);
  }
  EXPECT_NEAR(r.angles.back(), RING_END_ANGLE, 1e-5f);
}

TEST(RingSlices, RestSliceIsGreyAndLastEndingAtTheTop) {
  for (const std::size_t n : {15u, 20u, 300u}) {
    const auto children = test::descending_children(n, 1000);
    const RingTotals totals = ring_totals(children);
    const RingSlices r = ring_slices(children, totals);
    ASSERT_EQ(r.slices.size(), 15u) << n;
    EXPECT_EQ(r.slices.back().color, REST_COLOR);
    for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(r.slices[i].color, SLICE_COLORS[i]);
    // Divides in float first and then scales to radians, because EXPECT_EQ below allows no
    // rounding difference.
    const float rest_sweep = static_cast<float>(totals.rest) / static_cast<float>(totals.total) * 2.0f * PI;
    EXPECT_EQ(r.slices.back().sweep, rest_sweep);
    ASSERT_EQ(r.angles.size(), 16u);
    EXPECT_NEAR(r.angles.back(), RING_END_ANGLE, 1e-5f) << n;
  }
}

// total is 1 while sum stays 0, so each share is 0 / 1 = 0 instead of NaN and the boundaries all
// stay at the top.
TEST(RingSlices, AllSizesZero) {
  const auto children = test::children_with_sizes({0, 0, 0, 0});
  const RingTotals totals = ring_totals(children);
  EXPECT_EQ(totals.total, 1u);
  EXPECT_EQ(totals.sum, 0u);
  const RingSlices r = ring_slices(children, totals);
  ASSERT_EQ(r.slices.size(), 4u);
  for (const RingSlice& s : r.slices) {
    EXPECT_EQ(s.sweep, 0.0f);
    // A sweep of 0 is still one polygon, of no area.
    const auto quads = ring_sector({0, 0}, 50, 29, s.start, s.sweep);
    ASSERT_EQ(quads.size(), 1u);
    // Corners run outer start, outer end, inner end, inner start; without a sweep each start falls
    // on its end.
    EXPECT_EQ(quads[0][0], quads[0][1]);
    EXPECT_EQ(quads[0][2], quads[0][3]);
  }
  for (const float a : r.angles) EXPECT_EQ(a, RING_START_ANGLE);
}

TEST(RingSlices, SweepsAreThirtyTwoBitShares) {
  const RingSlices r = slices_of({2, 1});
  ASSERT_EQ(r.slices.size(), 2u);
  EXPECT_EQ(r.slices[0].sweep, 2.0f / 3.0f * 2.0f * PI);
  EXPECT_EQ(r.slices[1].sweep, 1.0f / 3.0f * 2.0f * PI);
  // A share far below a pixel is harmless: one polygon of no visible width.
  const RingSlices tiny = slices_of({std::uint64_t{1} << 62, 1});
  EXPECT_GE(tiny.slices[1].sweep, 0.0f);
  EXPECT_LT(tiny.slices[1].sweep, 1e-12f);
  EXPECT_EQ(sector_segment_count(tiny.slices[1].sweep), 1u);
}

// Sizes whose sum passes the largest u64: the shares are still parts of one
// whole, not each measured against the stopped sum.
TEST(RingSlices, NeverMoreThanOneTurn) {
  constexpr auto MAX = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint64_t HALF = MAX / 2;  // 2^63 - 1
  struct Case {
    std::vector<std::uint64_t> sizes;
    std::vector<float> shares;  // of the slices, in order
  };
  // Three of HALF add up to about 1.5 times the largest u64. Against the stopped sum each would
  // take half a turn, 1.5 turns together; against the true sum each takes a third.
  const Case cases[] = {
      {{HALF, HALF, HALF}, {1.0f / 3, 1.0f / 3, 1.0f / 3}},
      {{MAX, MAX}, {0.5f, 0.5f}},
      {{MAX, HALF, 0}, {2.0f / 3, 1.0f / 3, 0.0f}},
      // Fourteen of MAX and two more in the rest, whose own sum stops too.
      {std::vector<std::uint64_t>(16, MAX),
       {1.0f / 16, 1.0f / 16, 1.0f / 16, 1.0f / 16, 1.0f / 16, 1.0f / 16, 1.0f / 16, 1.0f / 16, 1.0f / 16, 1.0f / 16,
        1.0f / 16, 1.0f / 16, 1.0f / 16, 1.0f / 16, 2.0f / 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sizes.size() << " children, the first " << c.sizes.front());
    const auto children = test::children_with_sizes(c.sizes);
    const RingTotals totals = ring_totals(children);
    // With 16 of MAX, totals.rest has stopped at MAX, which alone would give the last slice 1 /
    // 16. The expected 2 / 16 needs the true size of both children in the rest.
    const RingSlices r = ring_slices(children, totals);
    ASSERT_EQ(r.slices.size(), c.shares.size());
    float turn = 0.0f;
    for (std::size_t i = 0; i < r.slices.size(); ++i) {
      EXPECT_NEAR(r.slices[i].sweep, c.shares[i] * 2.0f * PI, 1e-5f) << i;
      turn += r.slices[i].sweep;
    }
    EXPECT_LE(turn, 2.0f * PI + 1e-5f);
    EXPECT_NEAR(r.angles.back(), RING_END_ANGLE, 1e-5f);
    // The legend's percentages are the same shares.
    float percent = 0.0f;
    // The rest is not among the first k, so the percentages may end below 100: with 16 of MAX they
    // add up to 14 · 6.25 = 87.5.
    for (std::size_t i = 0; i < totals.k; ++i) {
      const float p = legend_percent(children[i].size, share_divisor(children, totals));
      EXPECT_NEAR(p, c.shares[i] * 100.0f, 1e-3f) << i;
      percent += p;
    }
    EXPECT_LE(percent, 100.0f + 1e-3f);
  }
}

// The count is sweep / 0.08 rounded up and kept between 1 and the largest u32, so 0.081 already
// needs 2. NaN and huge values have rows of their own because converting them straight from float
// to an integer is undefined in C++.
TEST(SectorSegmentCount, Table) {
  struct Case {
    float sweep;
    std::uint32_t count;
  };
  constexpr float INF = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.0f, 1},
      {-1.0f, 1},
      {std::numeric_limits<float>::quiet_NaN(), 1},
      {-INF, 1},
      {0.01f, 1},
      {0.08f, 1},
      {0.081f, 2},
      {0.16f, 2},
      {2.0f * PI, 79},
      {1e12f, std::numeric_limits<std::uint32_t>::max()},
      {INF, std::numeric_limits<std::uint32_t>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(sector_segment_count(c.sweep), c.count) << c.sweep;
}

// 1 / 0.08 = 12.5 makes 13 segments of about 0.077 each. Corners 0 and 1 lie on the outer circle,
// 2 and 3 on the inner one.
TEST(RingSector, SegmentsTileTheSweep) {
  const Point centre{100, 100};
  const float start = RING_START_ANGLE;
  const float sweep = 1.0f;  // 13 segments of under 0.08
  const auto quads = ring_sector(centre, 50, 29, start, sweep);
  ASSERT_EQ(quads.size(), 13u);
  EXPECT_NEAR(quads.front()[0].x, 100.0f, 1e-4f);
  EXPECT_NEAR(quads.front()[0].y, 50.0f, 1e-4f);
  EXPECT_NEAR(quads.front()[3].y, 71.0f, 1e-4f);
  const float end = start + sweep;
  EXPECT_NEAR(quads.back()[1].x, 100.0f + 50.0f * std::cos(end), 1e-4f);
  EXPECT_NEAR(quads.back()[1].y, 100.0f + 50.0f * std::sin(end), 1e-4f);
  for (std::size_t j = 0; j < quads.size(); ++j) {
    const Quad& q = quads[j];
    EXPECT_NEAR(distance(q[0], centre), 50.0f, 1e-3f);
    EXPECT_NEAR(distance(q[1], centre), 50.0f, 1e-3f);
    EXPECT_NEAR(distance(q[2], centre), 29.0f, 1e-3f);
    EXPECT_NEAR(distance(q[3], centre), 29.0f, 1e-3f);
    // A chord is no longer than its arc, so radius times the largest segment sweep bounds it:
    // about 3.85 against 4.
    EXPECT_LE(distance(q[0], q[1]), 50.0f * MAX_SEGMENT_SWEEP);
    if (j + 1 < quads.size()) {
      // Neighbours share their edge exactly: no hairline gaps.
      EXPECT_EQ(q[1], quads[j + 1][0]);
      EXPECT_EQ(q[2], quads[j + 1][3]);
    }
  }
}

// At the top the cosine of the float angle is not exactly 0, hence the tolerance. At angle 0
// cosine and sine are exactly 1 and 0, so those points can be compared exactly.
TEST(RingSeparator, RunsFromInnerToOuterRadius) {
  const Segment top = ring_separator({100, 100}, 50, 29, RING_START_ANGLE);
  EXPECT_NEAR(top.from.x, 100.0f, 1e-4f);
  EXPECT_NEAR(top.from.y, 71.0f, 1e-4f);
  EXPECT_NEAR(top.to.x, 100.0f, 1e-4f);
  EXPECT_NEAR(top.to.y, 50.0f, 1e-4f);
  const Segment right = ring_separator({100, 100}, 50, 29, 0.0f);
  EXPECT_EQ(right.from, (Point{129, 100}));
  EXPECT_EQ(right.to, (Point{150, 100}));
}

// The hole of radius r holds the texts only inside its circle, 1.5 pixels in.
TEST(CentreTexts, FullSizeShrunkTotalAloneOrNothing) {
  struct Case {
    float inner_radius;
    float total_width;    // at 16
    float caption_width;  // at 11
    bool total;
    bool caption;
    float scale;  // of both, or of the total alone
  };
  // Both texts shrink by one factor, (r - 1.5) / hypot(half the total's width, 16), and never grow
  // past 1. In a hole of 20 that is 18.5 / 29.7 = 0.62, which would make the caption 6.9 and so
  // below 8. It is dropped and the total fitted again alone: 18.5 / hypot(25, 8) = 0.70, a size of
  // 11.3.
  const Case cases[] = {
      {106.72f, 50, 30, true, true, 1.0f},  // a ring of normal size
      {31.5f, 50, 30, true, true, 1.0f},    // just fits: corner at hypot(25, 16) = 29.7
      {25.0f, 50, 30, true, true, 23.5f / std::hypot(25.0f, 16.0f)},
      {20.0f, 50, 30, true, false, 18.5f / std::hypot(25.0f, 8.0f)},    // the caption would be under 8
      {13.92f, 40, 30, true, false, 12.42f / std::hypot(20.0f, 8.0f)},  // the smallest ring, a short total
      {13.92f, 50, 30, false, false, 0.0f},                             // a longer one would be under 8 too
      {0.0f, 50, 30, false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hole " << c.inner_radius);
    const CentreTexts t = centre_texts(c.inner_radius, c.total_width, c.caption_width);
    EXPECT_EQ(t.total.shown, c.total);
    EXPECT_EQ(t.caption.shown, c.caption);
    if (c.total) {
      EXPECT_NEAR(t.total.size, 16.0f * c.scale, 1e-4f);
    }
    if (c.caption) {
      EXPECT_NEAR(t.caption.size, 11.0f * c.scale, 1e-4f);
      EXPECT_NEAR(t.total.offset, -8.0f * c.scale, 1e-4f);
      EXPECT_NEAR(t.caption.offset, 10.0f * c.scale, 1e-4f);
    } else if (c.total) {
      // Alone, the total sits on the centre, so its corner is only half its height, 8, away from
      // the middle line instead of 16.
      EXPECT_EQ(t.total.offset, 0.0f);
    }
  }
}

}  // namespace
}  // namespace bc
