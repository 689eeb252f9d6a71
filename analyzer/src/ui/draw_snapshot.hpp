#pragma once
// What was last put on screen, to skip drawing a frame that would look the same.
#include <imgui.h>

#include <vector>

namespace bc::ui {

class DrawSnapshot {
 public:
  // True when draw_data differs from the remembered frame (vertices, indices,
  // commands, display size); the new frame is remembered then.
  bool update(const ImDrawData& draw_data);
  // Forgets the remembered frame, so the next one counts as different.
  void reset();

 private:
  std::vector<unsigned char> last_;
  std::vector<unsigned char> scratch_;
};

}  // namespace bc::ui
