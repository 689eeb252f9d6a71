#pragma once
// Filled shapes read back from a frame's draw lists. shapes_of_color: the outline
// of each run of vertices in one colour. Anti-aliased fills put their solid
// vertices half a pixel inside the outline and their fringe (the same colour at
// alpha 0) half a pixel outside, so the outline lies midway between the two.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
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

namespace detail {

inline float cross(ImVec2 a, ImVec2 b, ImVec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

inline bool in_triangle(ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 p) {
  const float d1 = cross(a, b, p);
  const float d2 = cross(b, c, p);
  const float d3 = cross(c, a, p);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

inline double linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(ImU32 color) {
  return 0.2126 * linear((color >> IM_COL32_R_SHIFT) & 0xFF) + 0.7152 * linear((color >> IM_COL32_G_SHIFT) & 0xFF) +
         0.0722 * linear((color >> IM_COL32_B_SHIFT) & 0xFF);
}

}  // namespace detail

// The colour of the opaque fill that is topmost at p in the frame (shapes only:
// text glyphs are not fills), as far as the clip rectangles let it show there.
inline std::optional<ImU32> fill_at(const ImDrawData* data, ImVec2 p) {
  std::optional<ImU32> found;
  if (data == nullptr) return found;
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList& list = *data->CmdLists[l];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      const ImVec4 clip = cmd.ClipRect;
      if (cmd.UserCallback != nullptr || p.x < clip.x || p.y < clip.y || p.x >= clip.z || p.y >= clip.w) continue;
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        const ImDrawVert* v[3];
        for (unsigned k = 0; k < 3; ++k) v[k] = &list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i + k]];
        const bool solid = std::all_of(v, v + 3, [&](const ImDrawVert* x) {
          return x->uv.x == white.x && x->uv.y == white.y && x->col == v[0]->col &&
                 ((x->col >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF;
        });
        if (solid && detail::in_triangle(v[0]->pos, v[1]->pos, v[2]->pos, p)) found = v[0]->col;
      }
    }
  }
  return found;
}

// The contrast ratio of two opaque colours as WCAG defines it: 1 (the same) to 21 (black on white).
inline double contrast(ImU32 a, ImU32 b) {
  const double la = detail::luminance(a);
  const double lb = detail::luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace bc::test
