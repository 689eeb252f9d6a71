#pragma once
// Where the parts of a folder-tree row go, without the toolkit: the drawing code
// only turns these rectangles into pixels.
#include <cstdint>

#include "visual/geometry.hpp"
#include "visual/palette.hpp"

namespace bc {

inline constexpr float TREE_ROW_HEIGHT = 22.0f;
inline constexpr float TREE_ROW_ROUNDING = 4.0f;
inline constexpr float TREE_INDENT = 16.0f;
inline constexpr float TREE_EXPANDER_SIZE = 20.0f;
inline constexpr float TREE_EXPANDER_ROUNDING = 3.0f;
// Files get this much space where folders have their button, so names line up.
inline constexpr float TREE_NO_EXPANDER_SPACE = 24.0f;
inline constexpr float TREE_NAME_SPACING = 4.0f;
inline constexpr float TREE_MIN_NAME_WIDTH = 60.0f;
inline constexpr float TREE_CELL_GAP = 8.0f;
inline constexpr float TREE_BAR_WIDTH = 46.0f;
inline constexpr float TREE_BAR_HEIGHT = 8.0f;
inline constexpr float TREE_BAR_ROUNDING = 2.0f;
inline constexpr float TREE_SIZE_CELL_WIDTH = 66.0f;
// Everything right of the name cell: gap, bar, gap, size cell.
inline constexpr float TREE_ROW_TAIL = TREE_CELL_GAP + TREE_BAR_WIDTH + TREE_CELL_GAP + TREE_SIZE_CELL_WIDTH;
// Every bar shows at least this share, so even empty entries have a mark.
inline constexpr float TREE_MIN_BAR_SHARE = 0.03f;
inline constexpr float TREE_SPINNER_SIZE = 12.0f;
static_assert(TREE_EXPANDER_SIZE + TREE_NAME_SPACING == TREE_NO_EXPANDER_SPACE, "file names line up with folder names");

// W: what is left of the row for the name after the bar and size cell, never
// below 60 (narrower rows let the bar and size run past their right edge).
float tree_name_width(float row_width, float scale = 1.0f);

// The entry's size as a share of scale, in 32-bit floats; scale 0 counts as 1.
float tree_share(std::uint64_t size, std::uint64_t scale);

// Where the button (or its space) starts, and where the names of a folder's
// children and its loading row's spinner start, measured from the row's left edge.
float tree_indent(int depth, float scale = 1.0f);
float tree_child_content_offset(int depth, float scale = 1.0f);

struct TreeRowGeometry {
  Rect row;
  Rect name_cell;
  Rect expander;        // the button of a folder row
  float name_x = 0.0f;  // left edge of the name label
  Rect track;
  Rect fill;
  Rgba fill_color;
  Rect size_cell;
};

// A row whose top-left corner is (x0, y0) and that is row_width wide; every
// length above is multiplied by ui_scale (the display's dpi / 96).
TreeRowGeometry tree_row_geometry(float x0, float y0, float row_width, int depth, std::uint64_t size,
                                  std::uint64_t scale, float ui_scale = 1.0f);

}  // namespace bc
