#include "window/rescale.hpp"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>

#include "ui/context.hpp"

namespace bc::window {

float sane_scale(float reported) {
  // 0.5 is 48 dpi and 4 is 384 dpi: anything beyond is a broken report, not a display.
  if (!std::isfinite(reported) || reported <= 0.0f || reported > 16.0f) return 1.0f;
  return std::clamp(reported, 0.5f, 4.0f);
}

void apply_scale(float scale) {
  // Before the first frame the back end has no texture yet and makes one itself.
  const bool uploaded = ImGui::GetIO().Fonts->TexID != ImTextureID{};
  if (uploaded) ImGui_ImplOpenGL3_DestroyFontsTexture();
  ui::rescale_context(scale);
  if (uploaded) ImGui_ImplOpenGL3_CreateFontsTexture();
}

}  // namespace bc::window
