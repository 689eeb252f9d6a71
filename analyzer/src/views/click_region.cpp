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
  const bool released_over = ImGui::ButtonBehavior(bb, id, &state.hovered, &held);
  // The later clicks of a double (or triple) click repeat the first one's request:
  // one gesture opens one file manager window.
  state.clicked = released_over && ImGui::GetIO().MouseClickedLastCount[ImGuiMouseButton_Left] <= 1;
  // On release, as the toolkit's own context menus open.
  state.menu = state.hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
  return state;
}

std::optional<Command> entry_command(const RegionState& state, const Path& path) {
  if (state.menu) return OpenItemMenu{path};
  if (state.clicked) return TreeAction{TreeAction::Kind::Open, path};
  return std::nullopt;
}

}  // namespace bc
