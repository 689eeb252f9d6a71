#pragma once
// The shell's panel contents, drawn with the toolkit into the current window.
// The window (window/host) places the panels; these draw what is inside.
#include <optional>

#include "app/panel_types.hpp"
#include "scan/tree.hpp"

namespace bc {

class App;

// Rescan, drive chooser, view buttons, help, and the disk line. Acts on clicks
// in the same frame.
void draw_toolbar(App& app);

// One row: progress or the last scan's figures, and the gesture hint at the right.
void draw_status_bar(const StatusInputs& inputs);

// Header (up one level, refresh, drive) and the tree, or the placeholder while there is none.
// reveal_current scrolls the current row into view.
void draw_folder_panel(const Path& drive, const TreeNode* root, const Path& current, std::optional<TreeAction>& action,
                       bool reveal_current = false);

// The About window while show_about is set; its button clears the flag.
void draw_about_window(bool& show_about);

}  // namespace bc
