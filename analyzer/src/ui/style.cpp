/*
 * Fills an ImGuiStyle in three steps: ImGui's defaults and light colours, then the program's sizes
 * and colours over them, and last the scaling. Colours not set here keep the light theme's values.
 */
#include "ui/style.hpp"

#include "ui/color.hpp"

namespace bc::ui {

void apply_style(ImGuiStyle& style, float scale) {
  // Starting from fresh defaults lets the function be called again with another scale:
  // ScaleAllSizes multiplies what it finds, so factors would otherwise pile up.
  style = ImGuiStyle();
  ImGui::StyleColorsLight(&style);

  style.ItemSpacing = ImVec2(8.0f, 8.0f);
  // At scale 1.5 this becomes (18, 10), as 10.5 is floored.
  style.FramePadding = ImVec2(12.0f, 7.0f);  // button padding
  style.FrameRounding = WIDGET_ROUNDING;
  style.PopupRounding = WIDGET_ROUNDING;
  style.GrabRounding = WIDGET_ROUNDING;
  style.WindowRounding = WIDGET_ROUNDING;
  style.ChildRounding = FRAME_ROUNDING_NONINTERACTIVE;
  style.ScrollbarRounding = WIDGET_ROUNDING;
  style.TabRounding = WIDGET_ROUNDING;
  style.FrameBorderSize = 1.0f;
  style.WindowBorderSize = 1.0f;
  style.PopupBorderSize = 1.0f;

  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = to_imgui_vec4(TEXT_NORMAL);
  c[ImGuiCol_TextDisabled] = to_imgui_vec4(TEXT_WEAK);
  c[ImGuiCol_WindowBg] = to_imgui_vec4(PANEL_FILL);
  // Fully transparent, so a child region shows the fill of the window behind it.
  c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_PopupBg] = to_imgui_vec4(WIDGET_FILL);
  c[ImGuiCol_Border] = to_imgui_vec4(WIDGET_OUTLINE);
  c[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
  c[ImGuiCol_Separator] = to_imgui_vec4(SEPARATOR_COLOR);
  c[ImGuiCol_SeparatorHovered] = to_imgui_vec4(ACCENT);
  c[ImGuiCol_SeparatorActive] = to_imgui_vec4(ACCENT);

  c[ImGuiCol_Button] = to_imgui_vec4(WIDGET_FILL);
  c[ImGuiCol_ButtonHovered] = to_imgui_vec4(HOVERED_FILL);
  c[ImGuiCol_ButtonActive] = to_imgui_vec4(ACTIVE_FILL);
  c[ImGuiCol_FrameBg] = to_imgui_vec4(WIDGET_FILL);
  c[ImGuiCol_FrameBgHovered] = to_imgui_vec4(HOVERED_FILL);
  c[ImGuiCol_FrameBgActive] = to_imgui_vec4(ACTIVE_FILL);

  // Selection: accent fill (selected entries draw their text white themselves).
  c[ImGuiCol_Header] = to_imgui_vec4(ACCENT);
  // ImGui uses these for a selected entry too, so one with white text has to push
  // SELECTED_HOVERED_FILL and SELECTED_ACTIVE_FILL itself.
  c[ImGuiCol_HeaderHovered] = to_imgui_vec4(HOVERED_FILL);
  c[ImGuiCol_HeaderActive] = to_imgui_vec4(ACTIVE_FILL);
  ImVec4 selected_text = to_imgui_vec4(ACCENT);
  // Lowers only the alpha, so the field's fill shows through the accent.
  selected_text.w = 0.35f;
  c[ImGuiCol_TextSelectedBg] = selected_text;
  c[ImGuiCol_CheckMark] = to_imgui_vec4(ACCENT);
  c[ImGuiCol_SliderGrab] = to_imgui_vec4(ACCENT);
  c[ImGuiCol_SliderGrabActive] = to_imgui_vec4(ACCENT);
  c[ImGuiCol_ResizeGripHovered] = to_imgui_vec4(ACCENT);
  c[ImGuiCol_ResizeGripActive] = to_imgui_vec4(ACCENT);
  c[ImGuiCol_NavHighlight] = to_imgui_vec4(ACCENT);

  // Floors every size: at scale 1 they are whole already and stay as they are.
  // Border widths are left at one pixel, which stays crisp at any scale.
  if (scale != 1.0f) style.ScaleAllSizes(scale);
}

}  // namespace bc::ui
