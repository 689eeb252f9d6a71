#include "window/frame_loop.hpp"

#include <exception>

#include "app/app.hpp"
#include "ui/scale.hpp"
#include "window/font_refresh.hpp"
#include "window/frame.hpp"
#include "window/rescale.hpp"

namespace bc::window {

namespace {

void run(WindowBackend& backend, const KeyCodes& keys, const WindowWatch& watch) {
  // Created once the window and its OpenGL context exist, before the first frame.
  App app = App::create(watch.env ? *watch.env : machine_startup_env());
  FontRefresh fonts;
  FrameDriver driver(keys);
  // What the context was set up for; the window's own report may differ from the start.
  float scale = ui::scale();
  bool repaint_pending = true;
  // Hidden until its first frame is drawn: shown at once, it stayed black while the
  // renderer started (shaders, the font texture) and the first frame was built.
  // Should the first swap not show on the fresh window, its exposure asks for another.
  bool visible = false;
  std::chrono::milliseconds wait{0};
  while (backend.pump(wait)) {
    if (const float wanted = backend.scale(); wanted != scale) {
      apply_scale(wanted);
      backend.follow_scale(scale, wanted);
      scale = wanted;
      repaint_pending = true;
    }
    if (backend.take_exposed()) repaint_pending = true;
    // New characters from the last frame: drawn with their glyphs from this one on.
    if (fonts.refresh()) repaint_pending = true;
    backend.new_frame();
    const FramePlan plan = driver.run(app, repaint_pending);
    if (plan.present) {
      backend.render();
      if (!visible) {
        backend.show();
        visible = true;
        if (watch.shown) watch.shown();
      }
      backend.swap();
      repaint_pending = false;
      if (watch.presented && !watch.presented(app)) return;
    }
    wait = plan.wait;
  }
}

}  // namespace

std::optional<std::string> run_frames(WindowBackend& backend, const KeyCodes& keys, const WindowWatch& watch) {
  // Nothing thrown may pass the window by: it would end the process without a word.
  try {
    run(backend, keys, watch);
  } catch (const std::exception& e) {
    return std::string(e.what());
  } catch (...) {
    return std::string("a frame failed for an unknown reason");
  }
  return std::nullopt;
}

}  // namespace bc::window
