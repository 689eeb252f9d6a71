#pragma once
// The measures of the list and legend rows, apart from drawing them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "visual/palette.hpp"

namespace bc {

inline constexpr std::size_t MAX_LIST_ROWS = 200;
inline constexpr float LIST_NAME_WIDTH = 200.0f;
inline constexpr float LIST_ROW_HEIGHT = 18.0f;
inline constexpr float LIST_BAR_HEIGHT = 16.0f;
// What the bar leaves free at the row's end for the size text.
inline constexpr float LIST_SIZE_ROOM = 90.0f;
inline constexpr float LIST_MIN_BAR_WIDTH = 20.0f;
// The smallest part of a bar that is filled, so that no child looks absent.
inline constexpr float LIST_MIN_FILL = 0.02f;
inline constexpr float BAR_ROUNDING = 3.0f;

inline constexpr float SWATCH_SIZE = 12.0f;
inline constexpr float SWATCH_ROUNDING = 2.0f;
inline constexpr float LEGEND_HOVER_ROUNDING = 3.0f;

// Width of a list row's bar, given what is left of the row after the name cell.
float list_bar_width(float available, float scale = 1.0f);

// Where the parts of a list row go, measured from the row's left edge. The name
// column is LIST_NAME_WIDTH wide, but in a narrow row it gives way, down to
// nothing, so that the bar (never below its minimum) and the size stay in view.
// The fixed widths are points, multiplied by scale (the display's dpi / 96).
struct ListRowLayout {
  float name_width = 0.0f;
  float bar_x = 0.0f;
  float bar_width = 0.0f;
  float size_x = 0.0f;
};

ListRowLayout list_row_layout(float row_width, float spacing, float scale = 1.0f);

struct BarFill {
  float width = 0.0f;  // from the bar's left edge
  Rgba color;
};

// The filled part of a bar of width bar_width for a size against reference.
BarFill list_bar_fill(std::uint64_t size, float reference, float bar_width);

// The share of total (the ring's share_divisor), in percent, as the legend prints it.
float legend_percent(std::uint64_t size, float total);

// The label of the legend's grey row.
std::string legend_rest_text(std::uint64_t rest);

// Where the parts of a legend row go: swatch, name, then the size and the
// percentage flush right. No text reaches over another or left of the name's
// start: as the row narrows, the name gets less room, down to none; then the
// size is left out, then the percentage.
struct LegendRowLayout {
  float swatch_x = 0.0f;
  float name_x = 0.0f;
  float name_room = 0.0f;
  bool has_size = false;
  float size_x = 0.0f;
  bool has_percent = false;
  float percent_x = 0.0f;
};

LegendRowLayout legend_row_layout(float left, float right, float size_width, float percent_width, float spacing,
                                  float scale = 1.0f);

}  // namespace bc
