#include "window/font_refresh.hpp"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "ui/fonts.hpp"
#include "ui/glyph_demand.hpp"
#include "ui/scale.hpp"

namespace bc::ui {

bool refresh_fonts() {
  if (!glyphs_wanted()) return false;
  if (!grow_font_atlas(*ImGui::GetIO().Fonts, font_supply(), scale())) return false;
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  return ImGui_ImplOpenGL3_CreateFontsTexture();
}

}  // namespace bc::ui
