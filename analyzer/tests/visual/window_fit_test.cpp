// The start window on common screens and scales: the client area is the start
// size times the scale (1040x660 points, at least 760x480), the frame is what a
// Windows 10 frame takes at that scale, and the task bar is 40 points high.
#include "visual/window_fit.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace bc {

void PrintTo(const ScreenRect& r, std::ostream* os) {
  *os << r.width << 'x' << r.height << " at (" << r.left << ", " << r.top << ')';
}

namespace {

TEST(FitStartWindow, StaysInsideTheWorkArea) {
  const struct {
    const char* screen;
    ScreenPoint placed;
    PixelSize wanted, minimum, frame;
    ScreenRect work_area;
    ScreenRect expected;
  } rows[] = {
      // Fits as it is: kept where the system put it.
      {"1920x1080 100%", {104, 104}, {1040, 660}, {760, 480}, {16, 39}, {0, 0, 1920, 1040}, {104, 104, 1056, 699}},
      {"3840x2160 200%", {208, 208}, {2080, 1320}, {1520, 960}, {32, 69}, {0, 0, 3840, 2080}, {208, 208, 2112, 1389}},
      // Lower than the start size, so the status bar stays above the task bar.
      {"1920x1080 150%", {156, 156}, {1560, 990}, {1140, 720}, {24, 54}, {0, 0, 1920, 1020}, {156, 0, 1584, 1020}},
      // Taller than the screen: lower, and moved left to keep its width.
      {"1920x1080 175%", {182, 182}, {1820, 1155}, {1330, 840}, {28, 62}, {0, 0, 1920, 1010}, {72, 0, 1848, 1010}},
      // Narrower, and lower down to the minimum height, which still reaches past the work area.
      {"1920x1080 200%", {208, 208}, {2080, 1320}, {1520, 960}, {32, 69}, {0, 0, 1920, 1000}, {0, 0, 1920, 1029}},
      // Fits, but placed too far down and right.
      {"1366x768 100%", {400, 200}, {1040, 660}, {760, 480}, {16, 39}, {0, 0, 1366, 728}, {310, 29, 1056, 699}},
      // A monitor left of the main one, its task bar on the left.
      {"left monitor", {-1950, 50}, {1040, 660}, {760, 480}, {16, 39}, {-1860, 0, 1860, 1080}, {-1860, 50, 1056, 699}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(fit_start_window(r.placed, r.wanted, r.minimum, r.frame, r.work_area), r.expected) << r.screen;
  }
}

}  // namespace
}  // namespace bc
