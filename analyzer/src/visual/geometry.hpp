#pragma once
// Points and axis-aligned rectangles in the toolkit's logical pixels.
#include <cmath>
#include <limits>

namespace bc {

// A length given in points (the sizes at 96 dpi) as whole pixels at scale, the
// display's dpi / 96: boxes and lines stay on pixel edges at any scale, and at
// scale 1 every length is exactly its points.
inline float scaled(float points, float scale) { return std::round(points * scale); }

struct Point {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  float min_x = 0.0f;
  float min_y = 0.0f;
  float max_x = 0.0f;
  float max_y = 0.0f;

  // Negative size in both directions: never drawn, never hit.
  static constexpr Rect empty() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, -inf, -inf};
  }

  constexpr float width() const { return max_x - min_x; }
  constexpr float height() const { return max_y - min_y; }
  constexpr Rect shrunk(float by) const { return {min_x + by, min_y + by, max_x - by, max_y - by}; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace bc
