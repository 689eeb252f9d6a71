// The circles view: the ring of the largest children and the rest, its total, and the legend.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/color.hpp"
#include "ui/fonts.hpp"
#include "views/central_views.hpp"
#include "views/click_region.hpp"
#include "views/view_area.hpp"
#include "visual/format.hpp"

namespace bc {

namespace {

constexpr float SEPARATOR_WIDTH = 1.5f;
constexpr float TOTAL_SIZE = 16.0f;
constexpr float CAPTION_SIZE = 11.0f;
constexpr float TOTAL_OFFSET = -8.0f;
constexpr float CAPTION_OFFSET = 10.0f;
constexpr const char* CAPTION = "всего";

constexpr float RIM_WIDTH = 1.0f;

void draw_ring_sector(ImDrawList& draw, const RingGeometry& ring, const RingSlice& slice) {
  const ImU32 color = ui::to_imgui(slice.color);
  const std::vector<Quad> quads =
      ring_sector(ring.centre, ring.outer_radius, ring.inner_radius, slice.start, slice.sweep);
  // Anti-aliased fills would fade every shared edge and leave light seams between
  // the segments: fill them hard, then smooth only the slice's two rims.
  const ImDrawListFlags flags = draw.Flags;
  draw.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (const Quad& quad : quads) {
    const ImVec2 points[] = {to_imvec(quad[0]), to_imvec(quad[1]), to_imvec(quad[2]), to_imvec(quad[3])};
    draw.AddConvexPolyFilled(points, 4, color);
  }
  draw.Flags = flags;
  if (!(slice.sweep > 0.0f)) return;
  std::vector<ImVec2> outer;
  std::vector<ImVec2> inner;
  outer.reserve(quads.size() + 1);
  inner.reserve(quads.size() + 1);
  for (const Quad& quad : quads) {
    outer.push_back(to_imvec(quad[0]));
    inner.push_back(to_imvec(quad[3]));
  }
  outer.push_back(to_imvec(quads.back()[1]));
  inner.push_back(to_imvec(quads.back()[2]));
  draw.AddPolyline(outer.data(), static_cast<int>(outer.size()), color, ImDrawFlags_None, RIM_WIDTH);
  draw.AddPolyline(inner.data(), static_cast<int>(inner.size()), color, ImDrawFlags_None, RIM_WIDTH);
}

// Text centred on anchor in both directions.
void centred_text(ImDrawList& draw, ui::Face face, float size, ImVec2 anchor, Rgba color, const std::string& text) {
  ImFont* font = ui::font(face);
  const char* end = text.data() + text.size();
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), end);
  draw.AddText(font, size, ImVec2(anchor.x - extent.x / 2.0f, anchor.y - extent.y / 2.0f), ui::to_imgui(color),
               text.data(), end);
}

}  // namespace

void draw_circles_view(std::span<const TreeNode> children, std::optional<Path>& open_request) {
  const Rect view = reserve_view_area();
  const ImVec2 after_view = ImGui::GetCursorScreenPos();
  const RingTotals totals = ring_totals(children);
  const RingGeometry ring = ring_geometry(view);
  const RingSlices slices = ring_slices(children, totals);

  ImDrawList& draw = *ImGui::GetWindowDrawList();
  draw.PushClipRect(ImVec2(view.min_x, view.min_y), ImVec2(view.max_x, view.max_y), true);
  for (const RingSlice& slice : slices.slices) draw_ring_sector(draw, ring, slice);
  for (const float angle : slices.angles) {
    const Segment line = ring_separator(ring.centre, ring.outer_radius, ring.inner_radius, angle);
    draw.AddLine(to_imvec(line.from), to_imvec(line.to), ui::to_imgui(RING_SEPARATOR_COLOR), SEPARATOR_WIDTH);
  }
  const ImVec2 centre = to_imvec(ring.centre);
  centred_text(draw, ui::Face::Size16, TOTAL_SIZE, ImVec2(centre.x, centre.y + TOTAL_OFFSET), RING_TOTAL_COLOR,
               format_size(totals.sum));
  centred_text(draw, ui::Face::Size11, CAPTION_SIZE, ImVec2(centre.x, centre.y + CAPTION_OFFSET), RING_CAPTION_COLOR,
               CAPTION);
  draw.PopClipRect();

  // The toolkit puts child windows on whole pixels: measured from there, the
  // legend still ends at the view's right edge. A legend area squeezed to nothing
  // still gets a (hidden) child, as the toolkit reads a size of 0 as "all that is left".
  const ImVec2 legend_min(std::floor(ring.legend.min_x), std::floor(ring.legend.min_y));
  const ImVec2 legend_size(std::max(ring.legend.max_x - legend_min.x, 1.0f),
                           std::max(ring.legend.max_y - legend_min.y, 1.0f));
  ImGui::SetCursorScreenPos(legend_min);
  ImGui::BeginChild("legend", legend_size, false);
  draw_legend(children, totals, open_request);
  ImGui::EndChild();
  ImGui::SetCursorScreenPos(after_view);
}

}  // namespace bc
