#pragma once
// Where the window opens: its start size made to fit the screen it opens on.

namespace bc {

// Whole pixels of the screen; left and top may be negative on a second monitor.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The window as it opens, frame included. Its client area is the wanted size,
// made smaller where the window would reach past the work area (the monitor less
// its task bars), but never below the minimum size; the window is then moved into
// the work area as far as it fits there. Sizes are pixels, frame is the outer size
// less the client size, placed is where the system put the window's top left corner.
ScreenRect fit_start_window(ScreenPoint placed, PixelSize wanted, PixelSize minimum, PixelSize frame,
                            ScreenRect work_area);

}  // namespace bc
