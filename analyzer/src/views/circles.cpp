#include "views/circles.hpp"

// The circles view: the ring of the largest children and the rest, its total, and the legend.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "ui/color.hpp"
#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "views/click_region.hpp"
#include "views/legend.hpp"
#include "views/view_area.hpp"
#include "visual/format.hpp"

namespace bc {

namespace {

constexpr float SEPARATOR_WIDTH = 1.5f;
constexpr const char* CAPTION = "всего";

void draw_ring_sector(ImDrawList& draw, const RingGeometry& ring, const RingSlice& slice) {
  const ImU32 color = ui::to_imgui(slice.color);
  const std::vector<Quad> quads =
      ring_sector(ring.centre, ring.outer_radius, ring.inner_radius, slice.start, slice.sweep);
  // Filled hard: anti-aliasing would fringe every segment, leaving light seams
  // between them and a soft rim along the arcs, and slices have no outline.
  const ImDrawListFlags flags = draw.Flags;
  draw.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (const Quad& quad : quads) {
    const ImVec2 points[] = {to_imvec(quad[0]), to_imvec(quad[1]), to_imvec(quad[2]), to_imvec(quad[3])};
    draw.AddConvexPolyFilled(points, 4, color);
  }
  draw.Flags = flags;
}

// Text centred on anchor in both directions.
void centred_text(ImDrawList& draw, ui::Face face, float size, ImVec2 anchor, Rgba color, std::string_view text) {
  ImFont* font = ui::font(face);
  const float width = ui::text_width(font, size, text);
  draw.AddText(font, size, ImVec2(anchor.x - width / 2.0f, anchor.y - size / 2.0f), ui::to_imgui(color), text.data(),
               text.data() + text.size());
}

// The total and its caption, as large as the hole lets them be.
void centre_labels(ImDrawList& draw, const RingGeometry& ring, std::uint64_t sum) {
  const std::string total = format_size(sum);
  const float scale = ui::scale();
  const CentreTexts fit =
      centre_texts(ring.inner_radius, ui::text_width(ui::font(ui::Face::Size16), RING_TOTAL_SIZE * scale, total),
                   ui::text_width(ui::font(ui::Face::Size11), RING_CAPTION_SIZE * scale, CAPTION), scale);
  const ImVec2 centre = to_imvec(ring.centre);
  if (fit.total.shown) {
    centred_text(draw, ui::Face::Size16, fit.total.size, ImVec2(centre.x, centre.y + fit.total.offset),
                 RING_TOTAL_COLOR, total);
  }
  if (fit.caption.shown) {
    centred_text(draw, ui::Face::Size11, fit.caption.size, ImVec2(centre.x, centre.y + fit.caption.offset),
                 RING_CAPTION_COLOR, CAPTION);
  }
}

}  // namespace

void draw_circles_view(std::span<const TreeNode> children, std::optional<Command>& command) {
  const Rect view = reserve_view_area();
  const ImVec2 after_view = ImGui::GetCursorScreenPos();
  const RingTotals totals = ring_totals(children);
  const RingGeometry ring = ring_geometry(view, ui::scale());
  const RingSlices slices = ring_slices(children, totals);

  ImDrawList& draw = *ImGui::GetWindowDrawList();
  draw.PushClipRect(ImVec2(view.min_x, view.min_y), ImVec2(view.max_x, view.max_y), true);
  for (const RingSlice& slice : slices.slices) draw_ring_sector(draw, ring, slice);
  for (const float angle : slices.angles) {
    const Segment line = ring_separator(ring.centre, ring.outer_radius, ring.inner_radius, angle);
    draw.AddLine(to_imvec(line.from), to_imvec(line.to), ui::to_imgui(RING_SEPARATOR_COLOR),
                 SEPARATOR_WIDTH * ui::scale());
  }
  centre_labels(draw, ring, totals.sum);
  draw.PopClipRect();

  // The toolkit puts child windows on whole pixels: measured from there, the
  // legend still ends at the view's right edge. A legend area squeezed to nothing
  // still gets a (hidden) child, as the toolkit reads a size of 0 as "all that is left".
  const ImVec2 legend_min(std::floor(ring.legend.min_x), std::floor(ring.legend.min_y));
  const ImVec2 legend_size(std::max(ring.legend.max_x - legend_min.x, 1.0f),
                           std::max(ring.legend.max_y - legend_min.y, 1.0f));
  ImGui::SetCursorScreenPos(legend_min);
  ImGui::BeginChild("legend", legend_size, false);
  draw_legend(children, totals, command);
  ImGui::EndChild();
  ImGui::SetCursorScreenPos(after_view);
}

}  // namespace bc
