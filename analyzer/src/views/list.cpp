/*
 * Draws the list view in a scrolling child window that fills the room left. Rows are placed by
 * hand: the cursor gives a row's origin, list_row_layout gives offsets from it, and ItemSize moves
 * the cursor on before the region and the shapes are put at the saved origin. The rows come in the
 * order of the span, which is not sorted here. A click goes into the caller's command slot.
 */
#include "views/list.hpp"

// The list view: up to 200 rows of name, size bar and size.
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
#include "visual/share.hpp"

namespace bc {

namespace {

void add_text(ImDrawList& draw, ImFont* font, ImVec2 at, Rgba color, std::string_view text) {
  draw.AddText(font, font->FontSize, at, ui::to_imgui(color), text.data(), text.data() + text.size());
}

}  // namespace

void draw_list_view(std::span<const TreeNode> children, std::optional<Command>& command) {
  ImGui::BeginChild("list", ImVec2(0.0f, 0.0f), false);
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  ImFont* body = ui::font(ui::Face::Body);
  ImFont* strong = ui::font(ui::Face::Strong);
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  // One reference for the whole list, taken from all children and not just the rows shown, so the
  // bars can be compared with each other.
  const float reference = size_reference(children);
  // Children past the limit get no row and no note: with 500 children and a limit of 200, the last
  // 300 are left out.
  const std::size_t rows = std::min(children.size(), MAX_LIST_ROWS);
  const float scale = ui::scale();
  const float row_height = ui::px(LIST_ROW_HEIGHT);
  const float bar_height = ui::px(LIST_BAR_HEIGHT);
  const float bar_rounding = ui::px(BAR_ROUNDING);

  for (std::size_t i = 0; i < rows; ++i) {
    const TreeNode& child = children[i];
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ListRowLayout layout = list_row_layout(ImGui::GetContentRegionAvail().x, spacing, scale);
    const float bar_x = at.x + layout.bar_x;
    const float bar_width = layout.bar_width;
    const std::string size = format_size(child.size);
    const float size_x = at.x + layout.size_x;
    // The row ends where its size text ends, so the clickable width differs from row to row and
    // the space to the right does not react.
    const ImVec2 row_max(size_x + ui::text_width(body, size), at.y + row_height);
    // Must come after at is read, as it moves the cursor to the next row.
    ImGui::ItemSize(ImVec2(row_max.x - at.x, row_height));
    const ImGuiID id = item_id("lrow", i);
    const RegionState state = click_region(id, at, row_max);

    // Name, centred in its cell.
    ImFont* name_font = child.is_dir ? strong : body;
    const ui::FittedText name = ui::fit_text(child.name, layout.name_width, name_font);
    const float text_top = at.y + (row_height - body->FontSize) / 2.0f;
    // A 120 px name in a 200 px cell starts 40 px in. The lower bound keeps a name wider than its
    // cell from starting left of the row.
    const float name_x = at.x + std::max(0.0f, (layout.name_width - name.width) / 2.0f);
    add_text(draw, name_font, ImVec2(name_x, text_top), child.is_dir ? ui::TEXT_STRONG : ui::TEXT_NORMAL, name.text);

    const float bar_top = at.y + (row_height - bar_height) / 2.0f;
    const ImVec2 bar_min(bar_x, bar_top);
    draw.AddRectFilled(bar_min, ImVec2(bar_x + bar_width, bar_top + bar_height), ui::to_imgui(TRACK_COLOR),
                       bar_rounding);
    // The fill is drawn after the track and from the same corner, so it covers the track's left
    // part.
    const BarFill fill = list_bar_fill(child.size, reference, bar_width);
    draw.AddRectFilled(bar_min, ImVec2(bar_x + fill.width, bar_top + bar_height), ui::to_imgui(fill.color),
                       bar_rounding);

    add_text(draw, body, ImVec2(size_x, text_top), ui::TEXT_NORMAL, size);
    // Assigned only when there is a command, so a row without a click does not wipe another's.
    if (std::optional<Command> asked = entry_command(state, child.path)) command = std::move(asked);
    if (name.cut && ui::rested_on(id)) {
      const EntryTip tip = entry_tip(child, children);
      ui::two_line_tooltip(tip.title, tip.kind);
    }
  }
  // Pairs with BeginChild, whose result is ignored: ImGui needs this call either way.
  ImGui::EndChild();
}

}  // namespace bc
