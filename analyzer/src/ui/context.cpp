#include "ui/context.hpp"

#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"

namespace bc::ui {

void setup_context(float scale) {
  ImGuiIO& io = ImGui::GetIO();
  // Nothing is kept between runs: without this ImGui writes imgui.ini beside the program.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  if (io.Fonts->Fonts.empty()) add_fonts(*io.Fonts, scale);
  apply_style(ImGui::GetStyle(), scale);
  set_scale(scale);
}

void rescale_context(float scale) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  add_fonts(atlas, scale);
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  apply_style(ImGui::GetStyle(), scale);
  set_scale(scale);
}

}  // namespace bc::ui
