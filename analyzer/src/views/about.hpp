#pragma once
// The About window.

namespace bc {

// The About window while show_about is set; its button clears the flag.
void draw_about_window(bool& show_about);

}  // namespace bc
