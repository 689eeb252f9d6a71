#include "ui/repaint.hpp"

namespace bc::ui {

namespace {
// Only the window thread draws, so a plain flag serves.
bool repaint_requested = false;
}  // namespace

void request_repaint() { repaint_requested = true; }

bool take_repaint_request() {
  const bool requested = repaint_requested;
  repaint_requested = false;
  return requested;
}

}  // namespace bc::ui
