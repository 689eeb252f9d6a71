#include "window/frame.hpp"

#include <imgui.h>

#include "ui/glyph_demand.hpp"
#include "ui/repaint.hpp"

namespace bc::window {

FramePlan plan_frame(bool changed, bool force_present, bool layout_settled, bool repaint_requested,
                     std::chrono::milliseconds app_wait) {
  FramePlan plan;
  plan.wait = app_wait;
  if (!layout_settled) {
    // A frame laid out with last frame's panel sizes: not worth showing.
    plan.wait = std::chrono::milliseconds(0);
    return plan;
  }
  plan.present = changed || force_present;
  if (changed || repaint_requested || app_wait < FRAME_INTERVAL) plan.wait = FRAME_INTERVAL;
  return plan;
}

FramePlan FrameDriver::run(App& app, bool force_present) {
  const std::uint64_t noted = ui::glyph_wants_noted();
  ImGui::NewFrame();
  host_.begin_frame();
  const std::chrono::milliseconds app_wait = app.update(host_);
  ImGui::Render();
  // Characters the atlas lacks are drawn as "�" until the next frame, which must come.
  const bool repaint = ui::take_repaint_request() || ui::glyph_wants_noted() != noted;
  const bool settled = host_.layout_settled();
  // An unsettled frame is not remembered either: the next one compares with what is on screen.
  const bool changed = settled && shown_.update(*ImGui::GetDrawData());
  return plan_frame(changed, force_present, settled, repaint, app_wait);
}

}  // namespace bc::window
