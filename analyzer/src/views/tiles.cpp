/*
 * Draws the tiles view: reserves the area, has plan_tiles lay the children out in it, then paints
 * the tiles in plan order under a clip to that area. A tile carries the index of its child, which
 * leads back to the name, size and path. Its click region gives the hover outline, the command and
 * the tooltip. The plan is made anew in each call, so no layout is kept between frames.
 */
#include "views/tiles.hpp"

// The tiles view: the layout's rectangles as rounded, heat-coloured tiles.
#include <imgui.h>

#include <string>
#include <string_view>

#include "ui/color.hpp"
#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/tooltip.hpp"
#include "views/click_region.hpp"
#include "views/view_area.hpp"
#include "visual/entry_tip.hpp"
#include "visual/format.hpp"
#include "visual/tiles.hpp"

namespace bc {

namespace {

// Points: drawn at ui::scale() times them.
constexpr float TILE_ROUNDING = 3.0f;
constexpr float OUTLINE_WIDTH = 1.5f;
constexpr float NAME_SIZE = 12.0f;
constexpr float SIZE_TEXT_SIZE = 10.0f;
const ImVec2 NAME_OFFSET(6.0f, 5.0f);
// Measured from the tile's corner like the name's offset: the name takes 5 to 17 points down,
// which leaves 3 before the size.
const ImVec2 SIZE_OFFSET(6.0f, 20.0f);

// The size is passed apart from the face, so the text follows the scale exactly and not the size
// the font was loaded at.
void add_text(ImDrawList& draw, ui::Face face, float size, ImVec2 at, Rgba color, std::string_view text) {
  draw.AddText(ui::font(face), size, at, ui::to_imgui(color), text.data(), text.data() + text.size());
}

}  // namespace

void draw_tiles_view(std::span<const TreeNode> children, std::optional<Command>& command) {
  const Rect view = reserve_view_area();
  const float scale = ui::scale();
  const std::vector<Tile> tiles = plan_tiles(children, view, scale);
  const float rounding = ui::px(TILE_ROUNDING);
  const float name_size = NAME_SIZE * scale;
  const float size_text_size = SIZE_TEXT_SIZE * scale;
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  // True intersects with the clip already in force, so the tiles cannot paint outside the window
  // either.
  draw.PushClipRect(ImVec2(view.min_x, view.min_y), ImVec2(view.max_x, view.max_y), true);
  for (const Tile& tile : tiles) {
    const TreeNode& child = children[tile.index];
    const ImVec2 min(tile.drawn.min_x, tile.drawn.min_y);
    const ImVec2 max(tile.drawn.max_x, tile.drawn.max_y);
    // Built from the child's index, not the place in the plan, so a child keeps its id when the
    // plan orders the tiles differently.
    const ImGuiID id = item_id("tile", tile.index);
    const RegionState state = click_region(id, min, max);
    draw.AddRectFilled(min, max, ui::to_imgui(tile.fill), rounding);
    if (state.hovered) draw.AddRect(min, max, ui::to_imgui(TILE_OUTLINE_COLOR), rounding, 0, OUTLINE_WIDTH * scale);
    if (tile.labelled) {
      // Long names run on past the tile: only the view clips them.
      const ImVec2 name_at(min.x + ui::px(NAME_OFFSET.x), min.y + ui::px(NAME_OFFSET.y));
      // The room runs to the view's right edge, not the tile's: with the edge at 800 and the name
      // at 706, it is 94 px. A tile painted later covers the part that runs into it.
      const std::string_view name =
          ui::visible_prefix(child.name, view.max_x - name_at.x, ui::font(ui::Face::Size12), name_size);
      add_text(draw, ui::Face::Size12, name_size, name_at, TILE_NAME_COLOR, name);
      add_text(draw, ui::Face::Size10, size_text_size,
               ImVec2(min.x + ui::px(SIZE_OFFSET.x), min.y + ui::px(SIZE_OFFSET.y)), TILE_SIZE_COLOR,
               format_size(child.size));
    }
    // The slot changes only when this tile has a command; otherwise an earlier one stays.
    if (std::optional<Command> asked = entry_command(state, child.path)) command = std::move(asked);
    // Every tile: most are too small for their label, and a label may run out of the view.
    if (ui::rested_on(id)) {
      const EntryTip tip = entry_tip(child, children);
      ui::two_line_tooltip(tip.title, tip.kind);
    }
  }
  // Must match the push above, or the clip would stay on for what the window draws next.
  draw.PopClipRect();
}

}  // namespace bc
