#include "ui/color.hpp"

#include <algorithm>

namespace bc::ui {

namespace {

// ImGui blends with straight alpha; the palette stores premultiplied bytes.
unsigned unpremultiply(std::uint8_t channel, std::uint8_t alpha) {
  if (alpha == 255) return channel;
  if (alpha == 0) return 0;
  return std::min(255u, (channel * 255u + alpha / 2u) / alpha);
}

}  // namespace

ImU32 to_imgui(Rgba color) {
  return IM_COL32(unpremultiply(color.r, color.a), unpremultiply(color.g, color.a), unpremultiply(color.b, color.a),
                  color.a);
}

ImVec4 to_imgui_vec4(Rgba color) { return ImGui::ColorConvertU32ToFloat4(to_imgui(color)); }

}  // namespace bc::ui
