#pragma once
// The ring chart: its shares, its place in the view and the polygons of its slices.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tree/tree.hpp"
#include "visual/geometry.hpp"
#include "visual/palette.hpp"

namespace bc {

// Children with a slice of their own; the others share the grey one.
inline constexpr std::size_t MAX_SLICES = SLICE_COLORS.size();
// Widest angle (radians) one polygon of a slice may span.
inline constexpr float MAX_SEGMENT_SWEEP = 0.08f;
// Straight up, where the first slice starts and the last one ends.
inline constexpr float RING_START_ANGLE = -1.5707964f;

struct RingTotals {
  std::size_t k = 0;        // children with their own slice
  std::uint64_t rest = 0;   // sizes of the children after those
  std::uint64_t sum = 0;    // sizes of the first k, plus rest
  std::uint64_t total = 1;  // sum, but at least 1: the divisor of every share
};

// Sums saturate at the largest u64 rather than wrap.
RingTotals ring_totals(std::span<const TreeNode> children);

struct RingGeometry {
  float diameter = 0.0f;
  Point centre;
  float outer_radius = 0.0f;
  float inner_radius = 0.0f;
  Rect legend;  // right of the ring, as high as the view
};

// Pinned to the view's left edge, vertically centred; never smaller than radius 24.
// The margins are points, multiplied by scale (the display's dpi / 96).
RingGeometry ring_geometry(Rect view, float scale = 1.0f);

struct RingSlice {
  float start = 0.0f;
  float sweep = 0.0f;
  Rgba color;
};

struct RingSlices {
  std::vector<RingSlice> slices;  // in drawing order, the grey rest last
  std::vector<float> angles;      // RING_START_ANGLE, then each slice's end
};

// What every share of the ring and of its legend is divided by: total as a
// 32-bit float, or, when the sizes add up past the largest u64 (where the sums
// stop), their true sum, so that the shares never add up to more than the whole.
float share_divisor(std::span<const TreeNode> children, const RingTotals& totals);

RingSlices ring_slices(std::span<const TreeNode> children, const RingTotals& totals);

// How many polygons a slice of this sweep is drawn with: at least 1, and enough
// that none spans more than MAX_SEGMENT_SWEEP; saturates for an endless sweep.
std::uint32_t sector_segment_count(float sweep);

// Outer at the segment's start, outer at its end, inner at its end, inner at its start.
using Quad = std::array<Point, 4>;

// The polygons that fill the ring between start and start + sweep.
std::vector<Quad> ring_sector(Point centre, float outer_radius, float inner_radius, float start, float sweep);

struct Segment {
  Point from;
  Point to;
};

// The white line across the ring at a slice boundary, inner end first.
Segment ring_separator(Point centre, float outer_radius, float inner_radius, float angle);

// The texts in the ring's hole: the folder's total and under it the caption,
// at these sizes, centred this far below the centre (negative: above).
inline constexpr float RING_TOTAL_SIZE = 16.0f;
inline constexpr float RING_TOTAL_OFFSET = -8.0f;
inline constexpr float RING_CAPTION_SIZE = 11.0f;
inline constexpr float RING_CAPTION_OFFSET = 10.0f;
// Smaller than this, a centre text is left out rather than shrunk further.
inline constexpr float RING_MIN_TEXT_SIZE = 8.0f;

struct CentreLabel {
  bool shown = false;
  float size = 0.0f;    // font size
  float offset = 0.0f;  // of the text's middle below the centre
};

struct CentreTexts {
  CentreLabel total;
  CentreLabel caption;
};

// Both texts at their sizes when they fit in the hole; shrunk together when they
// do not; the total alone, shrunk as far as needed, when the caption would get
// too small; nothing when even that would. The widths are those at full size;
// whatever is shown lies inside the hole's circle. The sizes and offsets above
// are points, multiplied by ui_scale (the display's dpi / 96).
CentreTexts centre_texts(float inner_radius, float total_width, float caption_width, float ui_scale = 1.0f);

}  // namespace bc
