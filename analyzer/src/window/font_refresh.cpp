#include "window/font_refresh.hpp"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "ui/fonts.hpp"
#include "ui/repaint.hpp"
#include "ui/scale.hpp"

namespace bc::window {

FontRefresh::FontRefresh() : search_(platform::system_fonts_for) {}

bool FontRefresh::refresh() {
  const bool grown = ui::grow_font_atlas(*ImGui::GetIO().Fonts, ui::font_supply(), ui::scale(), &search_);
  // The answer is taken between frames: they keep coming while it is awaited.
  if (search_.busy()) ui::request_repaint();
  if (!grown) return false;
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  return ImGui_ImplOpenGL3_CreateFontsTexture();
}

}  // namespace bc::window
