/*
 * Holds one process-wide factor and converts points to pixels with it.
 */
#include "ui/scale.hpp"

#include <algorithm>
#include <cmath>

#include "visual/geometry.hpp"

namespace bc::ui {

namespace {

float current = 1.0f;

}  // namespace

float scale() { return current; }

void set_scale(float scale) { current = scale; }

float px(float points) { return scaled(points, current); }

int window_pixels(int points, float scale) {
  // 5 points at 1.5 give 7.5, which lround takes to 8.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(points) * scale)));
}

}  // namespace bc::ui
