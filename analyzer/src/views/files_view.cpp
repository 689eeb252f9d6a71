/*
 * Lists the drive's large files as painted rows: rank, name, folder, a bar and the size. A row is
 * known by its place, its index in the full list, so a file keeps its rank and id when only some
 * of the files are shown. draw_files_view picks the places inside a folder and hands them to
 * draw_file_rows, which takes any other choice of places as well. A click on a row sets command;
 * without one it keeps the value it came with.
 */
#include "views/files_view.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "ui/color.hpp"
#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/tooltip.hpp"
#include "views/click_region.hpp"
#include "visual/drive_list_rows.hpp"
#include "visual/format.hpp"
#include "visual/rows.hpp"

namespace bc {

namespace {

void add_text(ImDrawList& draw, ImFont* font, ImVec2 at, Rgba color, std::string_view text) {
  // The end is passed because a string_view need not be zero-terminated.
  draw.AddText(font, font->FontSize, at, ui::to_imgui(color), text.data(), text.data() + text.size());
}

void file_row(ImDrawList& draw, const LargeFile& file, std::size_t place, float reference, const Path& drive,
              std::optional<Command>& command) {
  ImFont* body = ui::font(ui::Face::Body);
  const float row_height = ui::px(LIST_ROW_HEIGHT);
  const float bar_height = ui::px(LIST_BAR_HEIGHT);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const FileRowLayout layout =
      file_row_layout(ImGui::GetContentRegionAvail().x, ImGui::GetStyle().ItemSpacing.x, ui::scale());
  const std::string size = format_size(file.size);
  // The row takes clicks up to the end of its size text, not over the whole width of the window.
  const ImVec2 row_max(at.x + layout.size_x + ui::text_width(body, size), at.y + row_height);
  // Advances the layout by one row; click_region takes no space, so without this the rows would be
  // drawn over each other.
  ImGui::ItemSize(ImVec2(row_max.x - at.x, row_height));
  const ImGuiID id = item_id("frow", place);
  const RegionState state = click_region(id, at, row_max);
  const float text_top = at.y + (row_height - body->FontSize) / 2.0f;

  const std::string rank = std::to_string(place + 1);
  // Ranks are aligned right, so that 9 and 10 end at the same x.
  add_text(draw, body, ImVec2(at.x + layout.rank_width - ui::text_width(body, rank), text_top), ui::TEXT_WEAK, rank);

  const Path path = file_path(drive, file);
  const ui::FittedText name = ui::fit_text(display_name(file.path), layout.name_width, body);
  add_text(draw, body, ImVec2(at.x + layout.name_x, text_top), ui::TEXT_NORMAL, name.text);
  const std::optional<Path> parent = parent_of(path);
  // A file with no parent path shows the drive instead.
  const ui::FittedText folder = ui::fit_text_left(display_text(parent ? *parent : drive), layout.folder_width, body);
  add_text(draw, body, ImVec2(at.x + layout.folder_x, text_top), ui::TEXT_WEAK, folder.text);

  const float bar_top = at.y + (row_height - bar_height) / 2.0f;
  const ImVec2 bar_min(at.x + layout.bar_x, bar_top);
  const float rounding = ui::px(BAR_ROUNDING);
  draw.AddRectFilled(bar_min, ImVec2(bar_min.x + layout.bar_width, bar_top + bar_height), ui::to_imgui(TRACK_COLOR),
                     rounding);
  const BarFill fill = list_bar_fill(file.size, reference, layout.bar_width);
  draw.AddRectFilled(bar_min, ImVec2(bar_min.x + fill.width, bar_top + bar_height), ui::to_imgui(fill.color), rounding);
  add_text(draw, body, ImVec2(at.x + layout.size_x, text_top), ui::TEXT_NORMAL, size);

  // Written only when this row was asked for something, so the rows after a clicked one don't wipe
  // its command.
  if (std::optional<Command> asked = entry_command(state, path)) command = std::move(asked);
  // The full path is offered only when the row had to shorten the name or the folder.
  if ((name.cut || folder.cut) && ui::rested_on(id)) ui::text_tooltip(display_text(path));
}

}  // namespace

// The places must come largest file first, as the first one sets the scale of the bars, and each
// must be a valid index into largest. The scale is at least 1, even when there are no places or
// the file is empty.
void draw_file_rows(std::span<const LargeFile> largest, std::span<const std::size_t> places, const Path& drive,
                    std::optional<Command>& command) {
  ImGui::BeginChild("files", ImVec2(0.0f, 0.0f), false);
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  // Bars measure against the largest file shown, as the list view's against the largest child.
  const float reference =
      places.empty() ? 1.0f : static_cast<float>(std::max<std::uint64_t>(largest[places[0]].size, 1));
  // Only the rows in view are drawn: a thousand would cost more than a frame may.
  ImGuiListClipper clipper;
  // Must match what a row really advances, its height plus the spacing, or rows would drift while
  // scrolling: at 24 plus 4, row 10 starts 280 down.
  clipper.Begin(static_cast<int>(places.size()), ui::px(LIST_ROW_HEIGHT) + ImGui::GetStyle().ItemSpacing.y);
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      const std::size_t place = places[static_cast<std::size_t>(i)];
      file_row(draw, largest[place], place, reference, drive, command);
    }
  }
  ImGui::EndChild();
}

void draw_files_view(const DriveLists& lists, const Path& drive, const Path& folder, std::optional<Command>& command) {
  const std::vector<std::size_t> places = files_under(lists.largest, drive, folder);
  // Drawn outside the scrolling child, so the count stays in sight above the rows.
  ui::normal_text(files_here_text(places.size(), lists.largest.size()));
  draw_file_rows(lists.largest, places, drive, command);
}

}  // namespace bc
