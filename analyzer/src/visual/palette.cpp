#include "visual/palette.hpp"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

std::uint8_t blend(std::uint8_t from, std::uint8_t to, float f) {
  const float a = from;
  const float b = to;
  const float v = std::clamp(a + (b - a) * f, 0.0f, 255.0f);
  return static_cast<std::uint8_t>(v);  // truncates toward zero
}

}  // namespace

Rgba heat_color(float t) {
  // Written so that a NaN ends up at 0 instead of reaching the integer conversion.
  if (!(t > 0.0f)) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  const float s = t * 4.0f;
  const float whole = std::floor(s);
  const auto i = static_cast<std::size_t>(whole);
  const float f = s - whole;
  const Rgba& a = HEAT_STOPS[i];
  const Rgba& b = HEAT_STOPS[std::min<std::size_t>(i, 3) + 1];
  return {blend(a.r, b.r, f), blend(a.g, b.g, f), blend(a.b, b.b, f), 255};
}

}  // namespace bc
