#pragma once
// The space a view takes: everything from the cursor to the end of the window's content region.
#include <imgui.h>

#include <algorithm>

#include "visual/geometry.hpp"

namespace bc {

// Reserves the area for the view (it takes hover only) and gives its rectangle.
inline Rect reserve_view_area() {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const ImVec2 size(std::max(avail.x, 0.0f), std::max(avail.y, 0.0f));
  ImGui::Dummy(size);
  return {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
}

}  // namespace bc
