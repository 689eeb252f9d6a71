#pragma once
// Prepares the current Dear ImGui context: nothing written to disk, our fonts and look.
#include <imgui.h>

namespace bc::ui {

// Sets no ini or log file, adds the faces to io.Fonts (unless the atlas already
// has them, as a shared one may) and installs the style.
void setup_context();

}  // namespace bc::ui
