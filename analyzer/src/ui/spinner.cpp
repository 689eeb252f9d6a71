/*
 * Draws the busy arc as a stroked path computed afresh from ImGui's clock, so no animation state
 * is kept between frames.
 */
#include "ui/spinner.hpp"

#include <cmath>
#include <numbers>

#include "ui/color.hpp"
#include "ui/repaint.hpp"
#include "ui/scale.hpp"

namespace bc::ui {

SpinnerArc spinner_arc(double time) {
  const double start = time * 2.0 * std::numbers::pi;
  // The sweep is 240° at about 1.57 s, zero at about 3.14 s, then negative, so the arc grows
  // backwards from its start.
  const double sweep = 240.0 / 180.0 * std::numbers::pi * std::sin(time);
  return {start, start + sweep};
}

void spinner(float size, Rgba color) {
  const ImVec2 corner = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(size, size));
  // The Dummy has already taken its space, so a clipped spinner keeps the layout but requests no
  // frames.
  if (!ImGui::IsItemVisible()) return;
  request_repaint();

  constexpr int POINTS = 20;
  const float radius = size / 2.0f - px(2.0f);
  const float thickness = size * 0.18f;
  const ImVec2 centre(corner.x + size / 2.0f, corner.y + size / 2.0f);
  const SpinnerArc arc = spinner_arc(ImGui::GetTime());
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PathClear();
  for (int i = 0; i <= POINTS; ++i) {
    const double angle = arc.start + (arc.end - arc.start) * i / POINTS;
    draw->PathLineTo(ImVec2(centre.x + radius * static_cast<float>(std::cos(angle)),
                            centre.y + radius * static_cast<float>(std::sin(angle))));
  }
  draw->PathStroke(to_imgui(color), 0, thickness);
}

}  // namespace bc::ui
