/*
 * Turns children's sizes into a ring of slices and fits the texts in its hole. The totals come
 * first: ring_slices takes k and rest from them and divides by share_divisor, so both calls need
 * the same children. Each slice starts where the one before ended, and ring_sector cuts such a
 * start and sweep into quads. The radii from ring_geometry are plain inputs to the drawing
 * helpers, and centre_texts needs only the inner one. Nothing is kept between calls.
 */
#include "visual/ring.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "tree/size_sum.hpp"

namespace bc {

namespace {

constexpr std::uint64_t U64_MAX = std::numeric_limits<std::uint64_t>::max();

// Sine and cosine of the 32-bit angle in double precision, then back to the
// 32-bit arithmetic of the points.
Point on_circle(Point centre, float radius, float angle) {
  const auto c = static_cast<float>(std::cos(static_cast<double>(angle)));
  const auto s = static_cast<float>(std::sin(static_cast<double>(angle)));
  return {centre.x + radius * c, centre.y + radius * s};
}

float sweep_of(float size, float total) { return size / total * 2.0f * std::numbers::pi_v<float>; }

// The true sum of sizes, for when the u64 one stopped at its largest value.
double wide_sum(std::span<const TreeNode> children) {
  // Each size becomes a double before it is added, so the sum can pass the largest u64 at the cost
  // of its lowest digits.
  double sum = 0.0;
  for (const TreeNode& child : children) sum += static_cast<double>(child.size);
  return sum;
}

}  // namespace

RingTotals ring_totals(std::span<const TreeNode> children) {
  RingTotals totals;
  totals.k = std::min(children.size(), MAX_SLICES);
  std::uint64_t own = 0;
  for (std::size_t i = 0; i < totals.k; ++i) own = saturating_add(own, children[i].size);
  for (std::size_t i = totals.k; i < children.size(); ++i) totals.rest = saturating_add(totals.rest, children[i].size);
  totals.sum = saturating_add(own, totals.rest);
  // Keeps the division defined when there are no children or all are empty: every sweep is then 0
  // / 1 = 0.
  totals.total = totals.sum == 0 ? 1 : totals.sum;
  return totals;
}

RingGeometry ring_geometry(Rect view, float scale) {
  RingGeometry g;
  g.diameter = std::min(view.height(), 0.55f * view.width());
  g.centre = {view.min_x + g.diameter / 2.0f + scaled(8.0f, scale), (view.min_y + view.max_y) / 2.0f};
  // At scale 1 a 1000 by 400 view has diameter min(400, 550) = 400, so the outer radius is 200 -
  // 16 = 184, the centre lies 208 from the left edge and the legend starts at 208 + 184 + 24 =
  // 416.
  g.outer_radius = std::max(g.diameter / 2.0f - scaled(16.0f, scale), scaled(24.0f, scale));
  g.inner_radius = 0.58f * g.outer_radius;
  g.legend = {g.centre.x + g.outer_radius + scaled(24.0f, scale), view.min_y, view.max_x, view.max_y};
  return g;
}

float share_divisor(std::span<const TreeNode> children, const RingTotals& totals) {
  // A saturated sum can't be told from one that is exactly the largest u64; both take the slower
  // way, which suits either.
  if (totals.sum != U64_MAX) return static_cast<float>(totals.total);
  return static_cast<float>(wide_sum(children));
}

RingSlices ring_slices(std::span<const TreeNode> children, const RingTotals& totals) {
  const float total = share_divisor(children, totals);
  RingSlices out;
  float a = RING_START_ANGLE;
  out.angles.push_back(a);
  // The second bound keeps the index valid if totals were taken from a longer list.
  for (std::size_t i = 0; i < totals.k && i < children.size(); ++i) {
    const float s = sweep_of(static_cast<float>(children[i].size), total);
    out.slices.push_back({a, s, SLICE_COLORS[i % SLICE_COLORS.size()]});
    a = a + s;
    out.angles.push_back(a);
  }
  // When the children after the first k are all empty there is no grey slice, and angles ends with
  // the last coloured one.
  if (totals.rest != 0) {
    // The rest may have stopped at the largest u64 as well.
    const float rest = totals.sum != U64_MAX || totals.k >= children.size()
                           ? static_cast<float>(totals.rest)
                           : static_cast<float>(wide_sum(children.subspan(totals.k)));
    // The rest goes through the same divisor as the slices, so that together they close the
    // circle, up to float rounding.
    const float s = sweep_of(rest, total);
    out.slices.push_back({a, s, REST_COLOR});
    out.angles.push_back(a + s);
  }
  return out;
}

std::uint32_t sector_segment_count(float sweep) {
  const float n = std::ceil(sweep / MAX_SEGMENT_SWEEP);
  constexpr auto largest = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t count = 0;
  if (!(n > 0.0f)) {
    count = 0;  // negative or not a number
  } else if (n >= static_cast<float>(largest)) {
    // As a float the largest u32 rounds up to 2^32, so every n below that bound converts without
    // overflow.
    count = largest;
  } else {
    count = static_cast<std::uint32_t>(n);
  }
  // An empty or invalid sweep still counts as one polygon, which also keeps ring_sector from
  // dividing by 0.
  return std::max<std::uint32_t>(count, 1);
}

std::vector<Quad> ring_sector(Point centre, float outer_radius, float inner_radius, float start, float sweep) {
  const std::uint32_t n = sector_segment_count(sweep);
  const auto nf = static_cast<float>(n);
  std::vector<Quad> quads;
  quads.reserve(n);
  for (std::uint32_t j = 0; j < n; ++j) {
    // Both angles are worked out from j instead of by adding steps, so one quad's end is computed
    // exactly like the next one's start and rounding doesn't build up along the slice.
    const float a0 = static_cast<float>(j) / nf * sweep + start;
    const float a1 = static_cast<float>(j + 1) / nf * sweep + start;
    quads.push_back({on_circle(centre, outer_radius, a0), on_circle(centre, outer_radius, a1),
                     on_circle(centre, inner_radius, a1), on_circle(centre, inner_radius, a0)});
  }
  return quads;
}

Segment ring_separator(Point centre, float outer_radius, float inner_radius, float angle) {
  return {on_circle(centre, inner_radius, angle), on_circle(centre, outer_radius, angle)};
}

namespace {

// How far from the centre the farthest corner of a label's box lies, at full size.
float corner_distance(float width, float size, float offset) {
  // Half the width and the far edge's height form a right triangle: width 60, size 16 and offset
  // -8 give hypot(30, 8 + 8) = 34.
  return std::hypot(width / 2.0f, std::abs(offset) + size / 2.0f);
}

}  // namespace

CentreTexts centre_texts(float inner_radius, float total_width, float caption_width, float ui_scale) {
  const float total_size = RING_TOTAL_SIZE * ui_scale;
  const float total_offset = RING_TOTAL_OFFSET * ui_scale;
  const float caption_size = RING_CAPTION_SIZE * ui_scale;
  const float caption_offset = RING_CAPTION_OFFSET * ui_scale;
  const float min_size = RING_MIN_TEXT_SIZE * ui_scale;
  // Text lands on whole pixels, up to one left of and one above where it is asked
  // for: a corner may move up to the square root of 2 outwards.
  const float room = inner_radius - 1.5f;
  CentreTexts out;
  const float both = std::max(corner_distance(total_width, total_size, total_offset),
                              corner_distance(caption_width, caption_size, caption_offset));
  // Sizes and offsets shrink by one factor, so corner distances shrink in proportion and the
  // farther corner ends at room. A hole too small for any room gives a factor of 0 or less, which
  // fails both size tests below.
  const float scale = both > 0.0f ? std::min(1.0f, room / both) : 1.0f;
  // Testing the caption is enough because it is the smaller text: the pair stays down to a factor
  // of 8 / 11, where the total is still about 11.6.
  if (scale * caption_size >= min_size) {
    out.total = {true, scale * total_size, scale * total_offset};
    out.caption = {true, scale * caption_size, scale * caption_offset};
    return out;
  }
  // Without the caption the total moves to the middle, so its corners are nearer the centre and it
  // can be larger than in the pair.
  const float alone = corner_distance(total_width, total_size, 0.0f);
  const float alone_scale = alone > 0.0f ? std::min(1.0f, room / alone) : 1.0f;
  if (alone_scale * total_size >= min_size) out.total = {true, alone_scale * total_size, 0.0f};
  return out;
}

}  // namespace bc
