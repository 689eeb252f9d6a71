#pragma once
// Tooltips that wait for the pointer to rest on an item.
#include <imgui.h>

#include <string_view>

namespace bc::ui {

inline constexpr float TOOLTIP_DELAY = 0.5f;
inline constexpr float TOOLTIP_WRAP_WIDTH = 420.0f;

// True while id is the item under the pointer and has been for TOOLTIP_DELAY
// seconds. The toolkit's hovered-item timer restarts whenever the pointer moves
// to another item or off all of them, so a tooltip never shows for an item only
// passed over; it counts frame times, not the wall clock, so a slow frame cannot
// skip it and a test can step it.
bool rested_on(ImGuiID id);

// A tooltip of one text, wrapped as the one below.
void text_tooltip(std::string_view text);

// A tooltip of a title and a weak second line, both wrapped to TOOLTIP_WRAP_WIDTH (points)
// or the window's width.
void two_line_tooltip(std::string_view title, std::string_view second);

}  // namespace bc::ui
