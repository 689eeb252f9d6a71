#include "visual/window_fit.hpp"

#include <algorithm>

namespace bc {
namespace {

// One axis: the client length that fits with the frame, then the start that keeps
// the window inside, or at the work area's start when it is longer than that.
void fit_axis(int& start, int& length, int wanted, int minimum, int frame, int area_start, int area_length) {
  const int client = std::max(minimum, std::min(wanted, area_length - frame));
  length = client + frame;
  const int last_start = area_start + area_length - length;
  start = std::max(area_start, std::min(start, last_start));
}

}  // namespace

ScreenRect fit_start_window(ScreenPoint placed, PixelSize wanted, PixelSize minimum, PixelSize frame,
                            ScreenRect work_area) {
  ScreenRect out{placed.x, placed.y, 0, 0};
  fit_axis(out.left, out.width, wanted.width, minimum.width, frame.width, work_area.left, work_area.width);
  fit_axis(out.top, out.height, wanted.height, minimum.height, frame.height, work_area.top, work_area.height);
  return out;
}

}  // namespace bc
