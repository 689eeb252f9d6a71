#pragma once
// The interface's size factor: the display's dpi / 96. Every size the panels use
// is given in points (its pixels at 96 dpi) and drawn this many times larger.
// One window per process: the window sets it with the context (setup_context).

namespace bc::ui {

float scale();
void set_scale(float scale);

// A length in points as whole pixels at the current scale (see bc::scaled).
float px(float points);

// The window's size in pixels for a size in points: whole pixels, never below 1.
int window_pixels(int points, float scale);

}  // namespace bc::ui
