/*
 * Computes positions and widths for list and legend rows from the room they have. List rows are
 * laid out from the left, with the name giving way first; legend rows place their numbers from the
 * right and drop what would run into the name's start.
 */
#include "visual/rows.hpp"

#include <algorithm>

#include "visual/format.hpp"
#include "visual/geometry.hpp"

namespace bc {

float list_bar_width(float available, float scale) {
  return std::max(available - scaled(LIST_SIZE_ROOM, scale), scaled(LIST_MIN_BAR_WIDTH, scale));
}

ListRowLayout list_row_layout(float row_width, float spacing, float scale) {
  ListRowLayout row;
  // At scale 1 with spacing 8, a row of 250 leaves 250 - 8 - 20 - 90 = 132 for the name; the bar
  // then starts at 140 and is 20 wide.
  row.name_width = std::clamp(row_width - spacing - scaled(LIST_MIN_BAR_WIDTH, scale) - scaled(LIST_SIZE_ROOM, scale),
                              0.0f, scaled(LIST_NAME_WIDTH, scale));
  row.bar_x = row.name_width + spacing;
  row.bar_width = list_bar_width(row_width - row.bar_x, scale);
  row.size_x = row.bar_x + row.bar_width + spacing;
  return row;
}

BarFill list_bar_fill(std::uint64_t size, float reference, float bar_width) {
  const float f = static_cast<float>(size) / reference;
  // Only the width is clamped; the colour follows the true ratio.
  return {std::clamp(f, LIST_MIN_FILL, 1.0f) * bar_width, heat_color(f)};
}

float legend_percent(std::uint64_t size, float total) { return static_cast<float>(size) / total * 100.0f; }

std::string legend_rest_text(std::uint64_t rest) { return "Остальное · " + format_size(rest); }

LegendRowLayout legend_row_layout(float left, float right, float size_width, float percent_width, float spacing,
                                  float scale) {
  LegendRowLayout row;
  row.swatch_x = left;
  row.name_x = left + scaled(SWATCH_SIZE, scale) + spacing;
  row.percent_x = right - percent_width;
  row.has_percent = row.percent_x >= row.name_x;
  row.size_x = row.percent_x - spacing - size_width;
  // The size is placed against the percentage, so it is never shown without it.
  row.has_size = row.has_percent && row.size_x >= row.name_x;
  row.name_room = row.has_size ? std::max(row.size_x - spacing - row.name_x, 0.0f) : 0.0f;
  return row;
}

}  // namespace bc
