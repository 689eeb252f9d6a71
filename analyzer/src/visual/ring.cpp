#include "visual/ring.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace bc {

namespace {

constexpr std::uint64_t U64_MAX = std::numeric_limits<std::uint64_t>::max();

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) { return b > U64_MAX - a ? U64_MAX : a + b; }

// Sine and cosine of the 32-bit angle in double precision, then back to the
// 32-bit arithmetic of the points.
Point on_circle(Point centre, float radius, float angle) {
  const auto c = static_cast<float>(std::cos(static_cast<double>(angle)));
  const auto s = static_cast<float>(std::sin(static_cast<double>(angle)));
  return {centre.x + radius * c, centre.y + radius * s};
}

float sweep_of(std::uint64_t size, float total) {
  return static_cast<float>(size) / total * 2.0f * std::numbers::pi_v<float>;
}

}  // namespace

RingTotals ring_totals(std::span<const TreeNode> children) {
  RingTotals totals;
  totals.k = std::min(children.size(), MAX_SLICES);
  std::uint64_t own = 0;
  for (std::size_t i = 0; i < totals.k; ++i) own = saturating_add(own, children[i].size);
  for (std::size_t i = totals.k; i < children.size(); ++i) totals.rest = saturating_add(totals.rest, children[i].size);
  totals.sum = saturating_add(own, totals.rest);
  totals.total = totals.sum == 0 ? 1 : totals.sum;
  return totals;
}

RingGeometry ring_geometry(Rect view) {
  RingGeometry g;
  g.diameter = std::min(view.height(), 0.55f * view.width());
  g.centre = {view.min_x + g.diameter / 2.0f + 8.0f, (view.min_y + view.max_y) / 2.0f};
  g.outer_radius = std::max(g.diameter / 2.0f - 16.0f, 24.0f);
  g.inner_radius = 0.58f * g.outer_radius;
  g.legend = {g.centre.x + g.outer_radius + 24.0f, view.min_y, view.max_x, view.max_y};
  return g;
}

RingSlices ring_slices(std::span<const TreeNode> children, const RingTotals& totals) {
  const auto total = static_cast<float>(totals.total);
  RingSlices out;
  float a = RING_START_ANGLE;
  out.angles.push_back(a);
  for (std::size_t i = 0; i < totals.k && i < children.size(); ++i) {
    const float s = sweep_of(children[i].size, total);
    out.slices.push_back({a, s, SLICE_COLORS[i % SLICE_COLORS.size()]});
    a = a + s;
    out.angles.push_back(a);
  }
  if (totals.rest != 0) {
    const float s = sweep_of(totals.rest, total);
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
    count = largest;
  } else {
    count = static_cast<std::uint32_t>(n);
  }
  return std::max<std::uint32_t>(count, 1);
}

std::vector<Quad> ring_sector(Point centre, float outer_radius, float inner_radius, float start, float sweep) {
  const std::uint32_t n = sector_segment_count(sweep);
  const auto nf = static_cast<float>(n);
  std::vector<Quad> quads;
  quads.reserve(n);
  for (std::uint32_t j = 0; j < n; ++j) {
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

}  // namespace bc
