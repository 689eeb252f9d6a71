/*
 * Decides when a tooltip is due and draws it in a wrapped window. Callers test rested_on first,
 * since the drawing functions check no delay themselves.
 */
#include "ui/tooltip.hpp"

#include <imgui_internal.h>

#include <algorithm>

#include "ui/color.hpp"
#include "ui/glyph_demand.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"

namespace bc::ui {

namespace {

// Pair with end_wrapped_tooltip.
void begin_wrapped_tooltip() {
  // Never wider than the window: a tooltip is kept inside it, and its right part would be lost.
  const float room = ImGui::GetIO().DisplaySize.x - 2.0f * ImGui::GetStyle().WindowPadding.x;
  ImGui::BeginTooltip();
  // In a window 300 wide with padding 8, room is 284 and replaces the 420 points at scale 1; the
  // floor of 1 keeps the width positive when room is not.
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(1.0f, std::min(px(TOOLTIP_WRAP_WIDTH), room)));
}

void end_wrapped_tooltip() {
  // The wrap position belongs to the tooltip's window, so it is popped before that window ends.
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

}  // namespace

bool rested_on(ImGuiID id) {
  const ImGuiContext& g = *GImGui;
  // HoveredId is 0 when nothing is hovered, so an id of 0 would match without the first test.
  return id != 0 && g.HoveredId == id && g.HoveredIdTimer >= TOOLTIP_DELAY;
}

void text_tooltip(std::string_view text) {
  begin_wrapped_tooltip();
  note_text(ImGui::GetFont(), text);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  end_wrapped_tooltip();
}

void two_line_tooltip(std::string_view title, std::string_view second) {
  begin_wrapped_tooltip();
  note_text(ImGui::GetFont(), title);
  note_text(ImGui::GetFont(), second);
  ImGui::TextUnformatted(title.data(), title.data() + title.size());
  ImGui::PushStyleColor(ImGuiCol_Text, to_imgui(TEXT_WEAK));
  ImGui::TextUnformatted(second.data(), second.data() + second.size());
  ImGui::PopStyleColor();
  end_wrapped_tooltip();
}

}  // namespace bc::ui
