/*
 * Wraps ImGui items with the program's spacing and hover outline. Both buttons submit their item
 * first and then call hover_outline, which reads ImGui's last-item state, so no other item may
 * come between.
 */
#include "ui/widgets.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "ui/color.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"

namespace bc::ui {

void add_space(float height) { ImGui::SetCursorPosY(ImGui::GetCursorPosY() + height); }

void vertical_separator() {
  ImGui::SameLine();
  ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
  ImGui::SameLine();
}

void hover_outline(float rounding) {
  if (!ImGui::IsItemHovered() && !ImGui::IsItemActive()) return;
  const ImVec2 item_min = ImGui::GetItemRectMin();
  const ImVec2 item_max = ImGui::GetItemRectMax();
  const float expansion = px(WIDGET_EXPANSION);
  const ImVec2 min(item_min.x - expansion, item_min.y - expansion);
  // At scale 1 an item from 10 to 50 is outlined from 9 to 51; the radius grows by the same 1
  // pixel to stay parallel to the item's corner.
  const ImVec2 max(item_max.x + expansion, item_max.y + expansion);
  ImGui::GetWindowDrawList()->AddRect(min, max, to_imgui(ACCENT), rounding + expansion, 0, px(1.0f));
}

bool button(std::string_view label, ImVec2 size) {
  // ImGui needs a zero-terminated label, which a string_view does not promise.
  const std::string text(label);
  const bool clicked = ImGui::Button(text.c_str(), size);
  hover_outline(ImGui::GetStyle().FrameRounding);
  return clicked;
}

bool colored_button(std::string_view label, ImVec2 min_size, const ButtonLook& look) {
  const std::string text(label);
  // The last argument leaves out anything after "##", which ImGui does not display.
  const ImVec2 text_size = ImGui::CalcTextSize(text.c_str(), nullptr, true);
  const ImVec2 padding = ImGui::GetStyle().FramePadding;
  // With padding 12, a text 60 wide needs 84, so a minimum of 70 gives way.
  const ImVec2 size(std::max(min_size.x, text_size.x + 2 * padding.x),
                    std::max(min_size.y, text_size.y + 2 * padding.y));
  const ImU32 fill = to_imgui(look.fill);
  ImGui::PushStyleColor(ImGuiCol_Button, fill);
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, fill);
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, fill);
  ImGui::PushStyleColor(ImGuiCol_Text, to_imgui(look.text));
  ImGui::PushStyleColor(ImGuiCol_Border, to_imgui(look.outline));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, look.has_outline ? 1.0f : 0.0f);
  const bool clicked = ImGui::Button(text.c_str(), size);
  ImGui::PopStyleVar();
  // Must match the five colour pushes above.
  ImGui::PopStyleColor(5);
  hover_outline(ImGui::GetStyle().FrameRounding);
  return clicked;
}

float right_aligned_x(float width) {
  // With the right edge at 400, a width of 90 starts at 310; a cursor already at 350 stays there,
  // so the item never moves back over earlier ones.
  return std::max(ImGui::GetCursorPosX(), ImGui::GetWindowContentRegionMax().x - width);
}

}  // namespace bc::ui
