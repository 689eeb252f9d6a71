#pragma once
// Prepares the current Dear ImGui context: nothing written to disk, our fonts and look.
#include <imgui.h>

namespace bc::ui {

// Sets no ini or log file, adds the faces to io.Fonts at scale (unless the atlas
// already has them, as a shared one may), installs the style at scale and makes
// scale the interface's (ui::scale). scale is the display's dpi / 96.
void setup_context(float scale = 1.0f);

// For a new scale between frames: the faces are rasterised anew at it into the
// same atlas (built, ready for the renderer to upload), the style is scaled
// afresh and scale becomes the interface's. The renderer's font texture must be
// made again afterwards.
void rescale_context(float scale);

}  // namespace bc::ui
