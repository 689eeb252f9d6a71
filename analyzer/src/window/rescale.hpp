#pragma once
// A change of the display's scale while the window runs: the same on every platform.

namespace bc::window {

// The scale a window system reports, made safe to size an interface by: a value
// that is no number, not above 0 or absurd counts as 1; otherwise kept within
// 0.5 and 4.
float sane_scale(float reported);

// Between frames: the faces are rasterised anew at scale, the renderer gets the
// new glyph texture and the style is scaled afresh. Needs the OpenGL renderer set up.
void apply_scale(float scale);

}  // namespace bc::window
