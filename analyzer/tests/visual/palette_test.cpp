/*
 * Checks that heat_color blends linearly between the HEAT_STOPS, a quarter apart, and holds shares
 * outside 0 to 1 at the end stops.
 */
#include "visual/palette.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace bc {

// Has to stay in bc, next to Rgba: GoogleTest finds it by argument-dependent lookup.
void PrintTo(const Rgba& c, std::ostream* os) {
  *os << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

namespace {

// 0.1 is 0.4 of the way to the second stop: green is 167 + 0.4 · 12 = 171.8 and the table wants
// 171, so channels are cut, not rounded.
TEST(HeatColor, Table) {
  struct Case {
    float t;
    Rgba colour;
  };
  const Case cases[] = {
      {-1.0f, rgb(63, 167, 150)},
      {-std::numeric_limits<float>::infinity(), rgb(63, 167, 150)},
      {0.0f, rgb(63, 167, 150)},
      {0.1f, rgb(87, 171, 116)},
      {0.25f, rgb(124, 179, 66)},
      {0.5f, rgb(232, 185, 63)},
      {0.6f, rgb(229, 155, 62)},
      {0.75f, rgb(226, 112, 61)},
      {0.9f, rgb(218, 85, 52)},
      {1.0f, rgb(214, 67, 47)},
      {7.5f, rgb(214, 67, 47)},
      {std::numeric_limits<float>::infinity(), rgb(214, 67, 47)},
      // Not a share at all (0 / 0): coloured as nothing rather than undefined.
      {std::numeric_limits<float>::quiet_NaN(), rgb(63, 167, 150)},
  };
  for (const auto& c : cases) EXPECT_EQ(heat_color(c.t), c.colour) << "t = " << c.t;
}

TEST(HeatColor, EveryStopIsHitExactly) {
  for (std::size_t i = 0; i < HEAT_STOPS.size(); ++i) {
    EXPECT_EQ(heat_color(static_cast<float>(i) / 4.0f), HEAT_STOPS[i]) << i;
  }
}

}  // namespace
}  // namespace bc
