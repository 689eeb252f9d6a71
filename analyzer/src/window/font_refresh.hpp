#pragma once
// Growing the glyph atlas between frames, as names bring characters it lacks.

namespace bc::ui {

// Before the back ends' NewFrame: when the last frame noted characters the
// atlas lacks and some font has them, rebuilds the current context's atlas
// and uploads its texture again. True when it did.
bool refresh_fonts();

}  // namespace bc::ui
