#pragma once
// Filled shapes of one colour, read back from a frame's draw lists: the outline
// of each run of vertices in that colour. Anti-aliased fills put their solid
// vertices half a pixel inside the outline and their fringe (the same colour at
// alpha 0) half a pixel outside, so the outline lies midway between the two.
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "visual/geometry.hpp"

namespace bc::test {

inline std::vector<Rect> shapes_of_color(const ImDrawData* data, ImU32 color) {
  std::vector<Rect> found;
  if (data == nullptr) return found;
  const ImU32 fringe = color & ~IM_COL32_A_MASK;
  const auto grow = [](Rect& box, ImVec2 p) {
    box = {std::min(box.min_x, p.x), std::min(box.min_y, p.y), std::max(box.max_x, p.x), std::max(box.max_y, p.y)};
  };
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList& list = *data->CmdLists[l];
    bool open = false;
    Rect solid = Rect::empty();
    Rect outer = Rect::empty();
    const auto close = [&] {
      if (!open) return;
      if (outer.width() < 0.0f) {
        found.push_back(solid);
      } else {
        found.push_back({(solid.min_x + outer.min_x) / 2, (solid.min_y + outer.min_y) / 2,
                         (solid.max_x + outer.max_x) / 2, (solid.max_y + outer.max_y) / 2});
      }
      open = false;
      solid = outer = Rect::empty();
    };
    for (const ImDrawVert& v : list.VtxBuffer) {
      if (v.col == color) {
        grow(solid, v.pos);
        open = true;
      } else if (v.col == fringe && open) {
        grow(outer, v.pos);
      } else {
        close();
      }
    }
    close();
  }
  return found;
}

}  // namespace bc::test
