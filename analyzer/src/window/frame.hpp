#pragma once
// One frame of the window, the same on every platform: build the UI through
// App::update, then decide whether to show it and when the next frame is due.
#include <chrono>

#include "app/app.hpp"
#include "ui/draw_snapshot.hpp"
#include "window/host.hpp"

namespace bc::window {

// Frames asked for "at once" come at about the rate of a 60 Hz display: without
// vsync (Xvfb, some drivers) an unpaced loop would take a whole core.
inline constexpr std::chrono::milliseconds FRAME_INTERVAL{16};

struct FramePlan {
  bool present = false;              // draw and swap this frame
  std::chrono::milliseconds wait{};  // until the next frame unless input comes first
};

class FrameDriver {
 public:
  explicit FrameDriver(const KeyCodes& keys = {}) : host_(keys) {}

  // Between the back ends' NewFrame calls and rendering: runs ImGui::NewFrame,
  // App::update and ImGui::Render. force_present: the window needs repainting
  // (exposed, resized) even if nothing changed.
  FramePlan run(App& app, bool force_present);

 private:
  ImGuiHost host_;
  ui::DrawSnapshot shown_;
};

// The decision alone. A frame is shown when it differs from the one on screen
// (or must be); a changed frame is followed at once by another so hover and
// layout settle; animations and outstanding scans ask for frames at once too.
// An unsettled layout is redone without waiting at all.
FramePlan plan_frame(bool changed, bool force_present, bool layout_settled, bool repaint_requested,
                     std::chrono::milliseconds app_wait);

}  // namespace bc::window
