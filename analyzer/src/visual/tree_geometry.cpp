#include "visual/tree_geometry.hpp"

#include <algorithm>

namespace bc {

float tree_name_width(float row_width) { return std::max(row_width - TREE_ROW_TAIL, TREE_MIN_NAME_WIDTH); }

float tree_share(std::uint64_t size, std::uint64_t scale) {
  return static_cast<float>(size) / static_cast<float>(std::max<std::uint64_t>(scale, 1));
}

float tree_indent(int depth) { return static_cast<float>(depth) * TREE_INDENT; }

float tree_child_content_offset(int depth) { return tree_indent(depth + 1) + TREE_NO_EXPANDER_SPACE; }

TreeRowGeometry tree_row_geometry(float x0, float y0, float row_width, int depth, std::uint64_t size,
                                  std::uint64_t scale) {
  TreeRowGeometry g;
  const float y1 = y0 + TREE_ROW_HEIGHT;
  const float w = tree_name_width(row_width);
  g.row = {x0, y0, x0 + row_width, y1};
  g.name_cell = {x0, y0, x0 + w, y1};

  const float button_x = x0 + tree_indent(depth);
  const float button_y = y0 + (TREE_ROW_HEIGHT - TREE_EXPANDER_SIZE) / 2.0f;
  g.expander = {button_x, button_y, button_x + TREE_EXPANDER_SIZE, button_y + TREE_EXPANDER_SIZE};
  g.name_x = button_x + TREE_EXPANDER_SIZE + TREE_NAME_SPACING;

  const float middle = y0 + TREE_ROW_HEIGHT / 2.0f;
  const float bar_x = x0 + w + TREE_CELL_GAP;
  g.track = {bar_x, middle - TREE_BAR_HEIGHT / 2.0f, bar_x + TREE_BAR_WIDTH, middle + TREE_BAR_HEIGHT / 2.0f};
  const float share = tree_share(size, scale);
  g.fill = g.track;
  g.fill.max_x = bar_x + TREE_BAR_WIDTH * std::clamp(share, TREE_MIN_BAR_SHARE, 1.0f);
  g.fill_color = heat_color(share);

  const float size_x = g.track.max_x + TREE_CELL_GAP;
  g.size_cell = {size_x, y0, size_x + TREE_SIZE_CELL_WIDTH, y1};
  return g;
}

}  // namespace bc
