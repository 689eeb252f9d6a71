#pragma once
// Growing the glyph atlas between frames, as names bring characters it lacks.
#include <utility>

#include "ui/font_search.hpp"

namespace bc::window {

class FontRefresh {
 public:
  // Looks through the system's fonts (see platform::system_fonts_for).
  FontRefresh();
  explicit FontRefresh(ui::FontFinder find) : search_(std::move(find)) {}

  // Before the back ends' NewFrame, once per frame: when the last frame noted
  // characters the atlas lacks and some font has them, rebuilds the current
  // context's atlas and uploads its texture again. True when it did. Fonts not
  // merged yet are looked for meanwhile; their characters come with the first
  // frame after they are found.
  bool refresh();

 private:
  ui::FontSearch search_;
};

}  // namespace bc::window
