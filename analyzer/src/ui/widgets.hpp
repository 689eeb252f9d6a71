#pragma once
// Small layout and look helpers shared by the panels.
#include <imgui.h>

#include <string_view>

#include "visual/palette.hpp"

namespace bc::ui {

// Extra vertical space before the next item, on top of the item spacing.
void add_space(float height);

// The toolkit's separator standing upright between two items of a row.
void vertical_separator();

// Draws the accent outline around the last item while it is hovered or pressed,
// a little outside its rectangle. Call right after the item.
void hover_outline(float rounding);

// A button in the default look with the accent outline on hover.
bool button(std::string_view label, ImVec2 size = ImVec2(0, 0));

// A button with its own colours: fill, outline and text stay the same in every
// state (the accent outline still marks hover).
struct ButtonLook {
  Rgba fill;
  Rgba text;
  Rgba outline;
  bool has_outline = true;
};
bool colored_button(std::string_view label, ImVec2 min_size, const ButtonLook& look);

// x where an item of the given width ends flush with the content region's right edge.
float right_aligned_x(float width);

}  // namespace bc::ui
