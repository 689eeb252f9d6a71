/*
 * Draws the drive's file types as a scrolling list of coloured rows or, once a type is chosen, the
 * files of that type among the drive's largest. Nothing is kept here between frames: a click comes
 * back as a command, and the list changes only when the caller passes another type_filter. For the
 * type list, type_rows works out the reference and the total, and type_row lays out, draws and
 * hit-tests one row with them.
 */
#include "views/types_view.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "ui/color.hpp"
#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/tooltip.hpp"
#include "ui/widgets.hpp"
#include "views/click_region.hpp"
#include "views/files_view.hpp"
#include "visual/drive_list_rows.hpp"
#include "visual/format.hpp"
#include "visual/plural.hpp"
#include "visual/rows.hpp"

namespace bc {

namespace {

// Both ends of the text are passed, since a string_view need not end in a zero byte.
void add_text(ImDrawList& draw, ImFont* font, ImVec2 at, Rgba color, std::string_view text) {
  draw.AddText(font, font->FontSize, at, ui::to_imgui(color), text.data(), text.data() + text.size());
}

// True when the row was clicked.
bool type_row(ImDrawList& draw, const FileType& type, std::size_t i, float reference, float total) {
  ImFont* body = ui::font(ui::Face::Body);
  const float row_height = ui::px(LIST_ROW_HEIGHT);
  const float bar_height = ui::px(LIST_BAR_HEIGHT);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const TypeRowLayout layout =
      type_row_layout(ImGui::GetContentRegionAvail().x, ImGui::GetStyle().ItemSpacing.x, ui::scale());
  // Formatted before anything is drawn, because its measured width sets where the clickable row
  // ends.
  const std::string percent = format_percent(legend_percent(type.totals.bytes, total));
  const ImVec2 row_max(at.x + layout.percent_x + ui::text_width(body, percent), at.y + row_height);
  // Draw list calls reserve no space, so the row claims its own here; at is read first because
  // this moves the cursor on.
  ImGui::ItemSize(ImVec2(row_max.x - at.x, row_height));
  const ImGuiID id = item_id("trow", i);
  const RegionState state = click_region(id, at, row_max);
  const float text_top = at.y + (row_height - body->FontSize) / 2.0f;

  // i is the place in the whole list, so a type's colour holds while scrolling; with 14 colours,
  // row 14 takes row 0's again.
  const Rgba color = SLICE_COLORS[i % SLICE_COLORS.size()];
  const float swatch = ui::px(SWATCH_SIZE);
  const float swatch_top = at.y + (row_height - swatch) / 2.0f;
  draw.AddRectFilled(ImVec2(at.x, swatch_top), ImVec2(at.x + swatch, swatch_top + swatch), ui::to_imgui(color),
                     ui::px(SWATCH_ROUNDING));

  const ui::FittedText name = ui::fit_text(type_label(type.name), layout.name_width, body);
  add_text(draw, body, ImVec2(at.x + layout.name_x, text_top), ui::TEXT_NORMAL, name.text);
  add_text(draw, body, ImVec2(at.x + layout.files_x, text_top), ui::TEXT_WEAK, counted(type.totals.files, FILE_NOUN));

  const float bar_top = at.y + (row_height - bar_height) / 2.0f;
  const ImVec2 bar_min(at.x + layout.bar_x, bar_top);
  const float rounding = ui::px(BAR_ROUNDING);
  draw.AddRectFilled(bar_min, ImVec2(bar_min.x + layout.bar_width, bar_top + bar_height), ui::to_imgui(TRACK_COLOR),
                     rounding);
  const BarFill fill = list_bar_fill(type.totals.bytes, reference, layout.bar_width);
  draw.AddRectFilled(bar_min, ImVec2(bar_min.x + fill.width, bar_top + bar_height), ui::to_imgui(color), rounding);
  add_text(draw, body, ImVec2(at.x + layout.size_x, text_top), ui::TEXT_NORMAL, format_size(type.totals.bytes));
  add_text(draw, body, ImVec2(at.x + layout.percent_x, text_top), ui::TEXT_NORMAL, percent);

  if (name.cut && ui::rested_on(id)) ui::text_tooltip(type_label(type.name));
  return state.clicked;
}

std::optional<Command> type_rows(const DriveLists& lists) {
  std::optional<Command> command;
  // Drawn before the child window opens, so the notice stays in view while the rows scroll.
  if (lists.types_outdated) {
    ImGui::AlignTextToFramePadding();
    ui::truncated_text(TYPES_OUTDATED_TEXT, ImGui::GetContentRegionAvail().x, ui::TEXT_WEAK);
  }
  ImGui::BeginChild("types", ImVec2(0.0f, 0.0f), false);
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  // Bars are measured against the first type, percentages against the sum: types of 60 and 40
  // bytes give a reference of 60 and a total of 100. Both are at least 1, even when every type is
  // empty.
  const float reference =
      lists.types.empty() ? 1.0f : static_cast<float>(std::max<std::uint64_t>(lists.types.front().totals.bytes, 1));
  const float total = static_cast<float>(std::max<std::uint64_t>(types_total(lists.types), 1));
  ImGuiListClipper clipper;
  // The clipper places rows by this height alone, so it must equal what type_row reserves plus the
  // spacing ImGui adds, or rows drift from the scroll position.
  clipper.Begin(static_cast<int>(lists.types.size()), ui::px(LIST_ROW_HEIGHT) + ImGui::GetStyle().ItemSpacing.y);
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      const FileType& type = lists.types[static_cast<std::size_t>(i)];
      if (type_row(draw, type, static_cast<std::size_t>(i), reference, total)) command = ShowFileType{type.name};
    }
  }
  ImGui::EndChild();
  return command;
}

}  // namespace

std::optional<Command> draw_types_view(const DriveLists& lists, const Path& drive,
                                       const std::optional<std::string>& type_filter) {
  if (!type_filter) return type_rows(lists);
  std::optional<Command> command;
  // A click leaves the rest of this frame as it was: the filtered files are still drawn below.
  if (ui::button(ALL_TYPES_TEXT)) command = ShowFileType{};
  ImGui::SameLine();
  const std::vector<std::size_t> places = files_of_type(lists.largest, *type_filter);
  ImGui::AlignTextToFramePadding();
  // Cut rather than clipped beside the button in a narrow panel.
  ui::truncated_text(
      type_files_text(*type_filter, places.size(), type_file_count(lists.types, *type_filter), lists.largest.size()),
      ImGui::GetContentRegionAvail().x, ui::TEXT_STRONG, ui::font(ui::Face::Strong));
  draw_file_rows(lists.largest, places, drive, command);
  return command;
}

}  // namespace bc
