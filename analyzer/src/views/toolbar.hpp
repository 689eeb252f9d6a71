#pragma once
// The toolbar: drive chooser, rescan, view buttons and About.

namespace bc {

class App;

// Rescan, drive chooser, view buttons, help, and the disk line. Acts on clicks
// in the same frame.
void draw_toolbar(App& app);

}  // namespace bc
