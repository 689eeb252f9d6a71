#include "views/status_bar.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/status_line.hpp"
#include "ui/color.hpp"
#include "ui/scale.hpp"
#include "ui/spinner.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/widgets.hpp"

namespace bc {

namespace {

// Points: drawn at ui::px of them.
constexpr float SPINNER_SIZE = 16.0f;
constexpr float BAR_WIDTH = 140.0f;
constexpr float BAR_HEIGHT = 6.0f;

// Drawn by hand: a toolkit progress bar is a framed item and would shift the
// baseline of the texts after it on the row.
void progress_bar(float fraction) {
  const float width = ui::px(BAR_WIDTH);
  const float height = ui::px(BAR_HEIGHT);
  const ImVec2 min = ImGui::GetCursorScreenPos();
  const ImVec2 max(min.x + width, min.y + height);
  const float rounding = height / 2.0f;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_FrameBg), rounding);
  const float fill = width * std::clamp(fraction, 0.0f, 1.0f);
  if (fill >= 1.0f) draw->AddRectFilled(min, ImVec2(min.x + fill, max.y), ui::to_imgui(ACCENT), rounding);
  ImGui::Dummy(ImVec2(width, height));
}

}  // namespace

void draw_status_bar(const StatusInputs& inputs) {
  const StatusLine line = status_line(inputs);
  const float text_height = ImGui::GetFontSize();
  const float spinner_size = ui::px(SPINNER_SIZE);
  const float row_height = line.spinner ? std::max(spinner_size, text_height) : text_height;
  const float row_top = ImGui::GetCursorPosY();
  // Items of the row are centred on it vertically.
  const auto place = [&](float item_height) { ImGui::SetCursorPosY(row_top + (row_height - item_height) / 2.0f); };

  if (line.spinner) {
    place(spinner_size);
    ui::spinner(spinner_size, ACCENT);
    ImGui::SameLine();
    place(text_height);
    ui::colored_text(line.texts.front(), ACCENT);
    if (line.progress) {
      ImGui::SameLine();
      place(ui::px(BAR_HEIGHT));
      progress_bar(*line.progress);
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
  const float hint_width = std::min(ImGui::CalcTextSize(STATUS_HINT).x, std::max(room, 0.0f));
  ImGui::SetCursorPosX(ui::right_aligned_x(hint_width));
  place(text_height);
  ui::truncated_text(STATUS_HINT, hint_width, ui::TEXT_WEAK);
}

}  // namespace bc
