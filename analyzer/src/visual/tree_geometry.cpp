/*
 * Works out the rectangles of one folder-tree row from its corner, width, depth and size. The name
 * cell takes what the fixed cells leave; the track and the size cell follow it from left to right,
 * each placed from the one before. Depth moves only the button and the name, so bars stay in one
 * column. Lengths are scaled one by one before they are added.
 */
#include "visual/tree_geometry.hpp"

#include <algorithm>

namespace bc {

float tree_name_width(float row_width, float scale) {
  // At scale 1 the tail is 16 + 46 + 66 = 128, so a row of 300 leaves 172 for the name.
  const float tail =
      2.0f * scaled(TREE_CELL_GAP, scale) + scaled(TREE_BAR_WIDTH, scale) + scaled(TREE_SIZE_CELL_WIDTH, scale);
  return std::max(row_width - tail, scaled(TREE_MIN_NAME_WIDTH, scale));
}

float tree_share(std::uint64_t size, std::uint64_t scale) {
  return static_cast<float>(size) / static_cast<float>(std::max<std::uint64_t>(scale, 1));
}

float tree_indent(int depth, float scale) { return static_cast<float>(depth) * scaled(TREE_INDENT, scale); }

// The button and the gap after it rounded apart, so that names of files and
// folders still line up at any scale.
float tree_child_content_offset(int depth, float scale) {
  // A child sits one level deeper, hence depth + 1: under depth 0 at scale 1 this is 16 + 20 + 4 =
  // 40, the same offset as name_x in a row of depth 1.
  return tree_indent(depth + 1, scale) + scaled(TREE_EXPANDER_SIZE, scale) + scaled(TREE_NAME_SPACING, scale);
}

TreeRowGeometry tree_row_geometry(float x0, float y0, float row_width, int depth, std::uint64_t size,
                                  std::uint64_t scale, float ui_scale) {
  const float row_height = scaled(TREE_ROW_HEIGHT, ui_scale);
  const float expander_size = scaled(TREE_EXPANDER_SIZE, ui_scale);
  const float bar_width = scaled(TREE_BAR_WIDTH, ui_scale);
  const float bar_height = scaled(TREE_BAR_HEIGHT, ui_scale);
  const float gap = scaled(TREE_CELL_GAP, ui_scale);
  TreeRowGeometry g;
  const float y1 = y0 + row_height;
  const float w = tree_name_width(row_width, ui_scale);
  g.row = {x0, y0, x0 + row_width, y1};
  g.name_cell = {x0, y0, x0 + w, y1};

  const float button_x = x0 + tree_indent(depth, ui_scale);
  const float button_y = y0 + (row_height - expander_size) / 2.0f;
  g.expander = {button_x, button_y, button_x + expander_size, button_y + expander_size};
  g.name_x = button_x + expander_size + scaled(TREE_NAME_SPACING, ui_scale);

  const float middle = y0 + row_height / 2.0f;
  const float bar_x = x0 + w + gap;
  g.track = {bar_x, middle - bar_height / 2.0f, bar_x + bar_width, middle + bar_height / 2.0f};
  const float share = tree_share(size, scale);
  g.fill = g.track;
  // Only the right edge differs from the track. At scale 1 an empty entry fills 0.03 * 46 = 1.38,
  // and a share above 1 stops at the track's end.
  g.fill.max_x = bar_x + bar_width * std::clamp(share, TREE_MIN_BAR_SHARE, 1.0f);
  g.fill_color = heat_color(share);

  const float size_x = g.track.max_x + gap;
  g.size_cell = {size_x, y0, size_x + scaled(TREE_SIZE_CELL_WIDTH, ui_scale), y1};
  return g;
}

}  // namespace bc
