// What the window loops do with the scale a window system reports, and how the
// panels' remembered sizes follow a change of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/scale.hpp"
#include "window/host.hpp"
#include "window/rescale.hpp"

namespace bc {
namespace {

// Scales from 0.5 to 4 pass unchanged. 0.25 and 8 are believed but held to those limits, while
// zero, negative, infinite, NaN and 100 are not believed and become 1.
TEST(SaneScale, BrokenReportsCountAsOne) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const struct {
    float reported;
    float used;
  } cases[] = {
      {1.0f, 1.0f}, {1.25f, 1.25f}, {1.5f, 1.5f}, {2.0f, 2.0f},   {0.25f, 0.5f},         {8.0f, 4.0f},
      {0.0f, 1.0f}, {-2.0f, 1.0f},  {inf, 1.0f},  {100.0f, 1.0f}, {std::nanf(""), 1.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(window::sane_scale(c.reported), c.used) << c.reported;
}

TEST(HostScale, FolderPanelKeepsItsWidthInPointsAcrossAScaleChange) {
  window::ImGuiHost host;
  ui::set_scale(1.0f);
  host.begin_frame();
  EXPECT_EQ(host.folder_width(), 320.0f);
  EXPECT_TRUE(host.layout_settled());

  // begin_frame() takes up the new scale, so it has to follow set_scale(). The width stays 320
  // points: 320 * 2 = 640 here, 320 * 1.5 = 480 below.
  ui::set_scale(2.0f);
  host.begin_frame();
  EXPECT_EQ(host.folder_width(), 640.0f);
  EXPECT_FALSE(host.layout_settled()) << "the panels measure themselves anew";

  ui::set_scale(1.5f);
  host.begin_frame();
  EXPECT_EQ(host.folder_width(), 480.0f);
  // The scale is global, so it is put back for the tests that run after this one.
  ui::set_scale(1.0f);
}

// Both limits grow with the scale, the available width does not: at 2.0 they are 440 and 1120, so
// 700 passes, but only 500 available cuts it to 500.
TEST(HostScale, FolderWidthLimitsAreScaled) {
  const struct {
    float requested;
    float available;
    float scale;
    float width;
  } cases[] = {
      {100, 2080, 2.0f, 440}, {700, 2080, 2.0f, 700}, {1200, 2080, 2.0f, 1120},
      {300, 1560, 1.5f, 330}, {900, 1560, 1.5f, 840}, {700, 500, 2.0f, 500},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(window::clamp_folder_width(c.requested, c.available, c.scale), c.width)
        << c.requested << " at " << c.scale;
  }
}

}  // namespace
}  // namespace bc
