#pragma once
// Animated widgets ask for the next frame at once, like a toolkit's repaint request.

namespace bc::ui {

void request_repaint();
// True once after any request since the last call; the window loop asks every frame.
bool take_repaint_request();

}  // namespace bc::ui
