/*
 * Draws the legend as hand-placed rows in the current ImGui window. For a child with a slice, the
 * row's space is taken first, then its click region is set up, and the texts are painted straight
 * into the window's draw list at positions from legend_row_layout. The region's state drives the
 * hover wash, the command and the tooltip. A last grey row stands for the rest when there is one,
 * and does not react to the mouse.
 */
#include "views/legend.hpp"

// The legend beside the ring: one row per slice, then the grey rest.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "ui/color.hpp"
#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"
#include "ui/tooltip.hpp"
#include "views/click_region.hpp"
#include "visual/entry_tip.hpp"
#include "visual/format.hpp"
#include "visual/rows.hpp"

namespace bc {

namespace {

void add_text(ImDrawList& draw, ImFont* font, ImVec2 at, Rgba color, std::string_view text) {
  draw.AddText(font, font->FontSize, at, ui::to_imgui(color), text.data(), text.data() + text.size());
}

// Takes a row of the scroll area's full width; gives its rectangle.
ImRect take_row(float height) {
  // The cursor is read before ItemSize moves it on to the next row. ItemSize only takes the space;
  // the row becomes clickable through click_region, in the caller.
  const ImVec2 min = ImGui::GetCursorScreenPos();
  // At least 1 px wide, so a squeezed window cannot give an empty or inverted rectangle.
  const ImVec2 size(std::max(ImGui::GetContentRegionAvail().x, 1.0f), height);
  ImGui::ItemSize(size);
  return {min, ImVec2(min.x + size.x, min.y + size.y)};
}

void swatch(ImDrawList& draw, float x, const ImRect& row, Rgba color) {
  const float size = ui::px(SWATCH_SIZE);
  const float top = row.Min.y + (row.GetHeight() - size) / 2.0f;
  draw.AddRectFilled(ImVec2(x, top), ImVec2(x + size, top + size), ui::to_imgui(color), ui::px(SWATCH_ROUNDING));
}

}  // namespace

void draw_legend(std::span<const TreeNode> children, const RingTotals& totals, std::optional<Command>& command) {
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  ImFont* body = ui::font(ui::Face::Body);
  ImFont* strong = ui::font(ui::Face::Strong);
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float scale = ui::scale();
  // The taller of swatch and text line, so neither sticks out of the row.
  const float row_height = std::max(ui::px(SWATCH_SIZE), ImGui::GetTextLineHeight());
  // Worked out once, so the percents of the rows share one base.
  const float divisor = share_divisor(children, totals);

  // Bounded by both counts: k says how many children have a slice, and the span may hold fewer.
  for (std::size_t i = 0; i < totals.k && i < children.size(); ++i) {
    const TreeNode& child = children[i];
    const std::string percent = format_percent(legend_percent(child.size, divisor));
    const std::string size = format_size(child.size);
    const ImRect row = take_row(row_height);
    // The id follows the position, not the entry: after a reorder, row 0 keeps its id with another
    // child in it.
    const ImGuiID id = item_id("leg", i);
    const RegionState state = click_region(id, row.Min, row.Max);

    ImFont* name_font = child.is_dir ? strong : body;
    // Size and percent are formatted before this because the layout needs their measured widths;
    // what it leaves for the name is name_room.
    const LegendRowLayout layout = legend_row_layout(row.Min.x, row.Max.x, ui::text_width(body, size),
                                                     ui::text_width(body, percent), spacing, scale);
    const float text_top = row.Min.y + (row.GetHeight() - body->FontSize) / 2.0f;
    // The palette wraps round: with 8 colours, row 8 would take colour 0 again.
    swatch(draw, layout.swatch_x, row, SLICE_COLORS[i % SLICE_COLORS.size()]);
    const ui::FittedText name = ui::fit_text(child.name, layout.name_room, name_font);
    add_text(draw, name_font, ImVec2(layout.name_x, text_top), child.is_dir ? ui::TEXT_STRONG : ui::TEXT_NORMAL,
             name.text);
    if (layout.has_size) add_text(draw, body, ImVec2(layout.size_x, text_top), ui::TEXT_WEAK, size);
    if (layout.has_percent) add_text(draw, body, ImVec2(layout.percent_x, text_top), ui::TEXT_NORMAL, percent);
    // The wash goes over the row's contents.
    if (state.hovered) {
      draw.AddRectFilled(row.Min, row.Max, ui::to_imgui(LEGEND_HOVER_COLOR), ui::px(LEGEND_HOVER_ROUNDING));
    }
    // An empty result must not clear a command that is already in the slot.
    if (std::optional<Command> asked = entry_command(state, child.path)) command = std::move(asked);
    if (name.cut && ui::rested_on(id)) {
      const EntryTip tip = entry_tip(child, children);
      ui::two_line_tooltip(tip.title, tip.kind);
    }
  }

  if (totals.rest != 0) {
    const ImRect row = take_row(row_height);
    swatch(draw, row.Min.x, row, REST_COLOR);
    // Recomputed from this row, since the text_top above belongs to the loop.
    const float text_top = row.Min.y + (row.GetHeight() - body->FontSize) / 2.0f;
    add_text(draw, body, ImVec2(row.Min.x + ui::px(SWATCH_SIZE) + spacing, text_top), ui::TEXT_WEAK,
             legend_rest_text(totals.rest));
  }
}

}  // namespace bc
