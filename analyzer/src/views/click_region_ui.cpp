#include "views/click_region.hpp"

#include <imgui_internal.h>

namespace bc {

ImGuiID item_id(const char* kind, std::size_t i) {
  ImGui::PushID(kind);
  const ImGuiID id = ImGui::GetCurrentWindow()->GetID(static_cast<int>(i));
  ImGui::PopID();
  return id;
}

RegionState click_region(ImGuiID id, ImVec2 min, ImVec2 max) {
  const ImRect bb(min, max);
  // Out of the visible part (a scrolled list): nothing to hover or click.
  if (!ImGui::ItemAdd(bb, id)) return {};
  RegionState state;
  bool held = false;
  state.clicked = ImGui::ButtonBehavior(bb, id, &state.hovered, &held);
  return state;
}

}  // namespace bc
