/*
 * Draws the status bar as one row from what status_line makes of the inputs: a spinner with a text
 * and perhaps a progress bar, or a run of texts with separators, then the gesture hint at the
 * right. No state is kept between frames.
 */
#include <imgui.h>

#include <algorithm>

#include "app/status_line.hpp"
#include "ui/color.hpp"
#include "ui/spinner.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/widgets.hpp"
#include "views/panels.hpp"

namespace bc {

namespace {

constexpr float SPINNER_SIZE = 16.0f;
constexpr float BAR_WIDTH = 140.0f;
constexpr float BAR_HEIGHT = 6.0f;

}  // namespace

void draw_status_bar(const StatusInputs& inputs) {
  const StatusLine line = status_line(inputs);
  const float text_height = ImGui::GetFontSize();
  // The tallest item sets the height: a 16 px spinner beside 12 px text gives 16, and place then
  // puts the text 2 px down.
  const float row_height = line.spinner ? std::max(SPINNER_SIZE, text_height) : text_height;
  const float row_top = ImGui::GetCursorPosY();
  // Items of the row are centred on it vertically.
  const auto place = [&](float item_height) { ImGui::SetCursorPosY(row_top + (row_height - item_height) / 2.0f); };

  if (line.spinner) {
    place(SPINNER_SIZE);
    ui::spinner(SPINNER_SIZE, ACCENT);
    ImGui::SameLine();
    place(text_height);
    // front() needs at least one text whenever the spinner is set.
    ui::colored_text(line.texts.front(), ACCENT);
    if (line.progress) {
      ImGui::SameLine();
      // Called again after SameLine, which resets the height: a 6 px bar in a 16 px row goes 5 px
      // down.
      place(BAR_HEIGHT);
      ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ui::to_imgui(ACCENT));
      // ImGui paints the bar in the PlotHistogram colour; the empty overlay replaces its default
      // percent text.
      ImGui::ProgressBar(*line.progress, ImVec2(BAR_WIDTH, BAR_HEIGHT), "");
      ImGui::PopStyleColor();
    }
  } else {
    for (std::size_t i = 0; i < line.texts.size(); ++i) {
      if (i > 0) ui::vertical_separator();
      place(text_height);
      ui::normal_text(line.texts[i]);
    }
  }

  // Right-aligned in what is left of the row; cut with "…" when the window is too narrow.
  ImGui::SameLine();
  const float room = ImGui::GetWindowContentRegionMax().x - ImGui::GetCursorPosX();
  // Room can be negative in a narrow window, so the width stops at 0.
  const float hint_width = std::min(ImGui::CalcTextSize(STATUS_HINT).x, std::max(room, 0.0f));
  ImGui::SetCursorPosX(ui::right_aligned_x(hint_width));
  place(text_height);
  ui::truncated_text(STATUS_HINT, hint_width, ui::TEXT_WEAK);
}

}  // namespace bc
