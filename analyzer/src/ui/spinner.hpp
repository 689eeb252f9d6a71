#pragma once
// A busy indicator: an arc that turns and breathes with time.
#include <imgui.h>

#include "visual/palette.hpp"

namespace bc::ui {

// Takes a size × size item at the cursor and asks for the next frame at once
// while it is visible.
void spinner(float size, Rgba color);

// The arc's angles (radians) at a time in seconds: it turns once a second and its
// length swings between -240° and 240°.
struct SpinnerArc {
  double start;
  double end;
};
SpinnerArc spinner_arc(double time);

}  // namespace bc::ui
