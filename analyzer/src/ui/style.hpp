#pragma once
// The program's look: ImGui's light theme with our widget colours, radii and spacing.
#include <imgui.h>

#include "visual/palette.hpp"

namespace bc::ui {

// Panel and window background.
inline constexpr Rgba PANEL_FILL = rgb(248, 248, 248);
// Text colours of labels: normal, strong (with the bold face) and weak (dimmed).
inline constexpr Rgba TEXT_NORMAL = rgb(60, 60, 60);
inline constexpr Rgba TEXT_STRONG = rgb(0, 0, 0);
inline constexpr Rgba TEXT_WEAK = rgb(140, 140, 140);
// Separators and the outlines of non-interactive frames.
inline constexpr Rgba SEPARATOR_COLOR = rgb(190, 190, 190);
// Widget fills and outlines by state.
inline constexpr Rgba WIDGET_FILL = rgb(255, 255, 255);
inline constexpr Rgba WIDGET_OUTLINE = rgb(205, 205, 205);
inline constexpr Rgba HOVERED_FILL = rgb(237, 242, 254);
inline constexpr Rgba ACTIVE_FILL = rgb(223, 233, 253);
// A selected entry (accent fill, white text) under the pointer and pressed:
// darker accents rather than the light fills, so its text stays readable.
inline constexpr Rgba SELECTED_HOVERED_FILL = rgb(36, 92, 206);
inline constexpr Rgba SELECTED_ACTIVE_FILL = rgb(28, 76, 176);

inline constexpr float WIDGET_ROUNDING = 6.0f;
inline constexpr float FRAME_ROUNDING_NONINTERACTIVE = 2.0f;
// Hovered and pressed widgets are drawn this far outside their rectangle.
inline constexpr float WIDGET_EXPANSION = 1.0f;

// Our look with every size multiplied by scale (the display's dpi / 96).
void apply_style(ImGuiStyle& style, float scale = 1.0f);

}  // namespace bc::ui
