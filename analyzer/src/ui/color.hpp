#pragma once
// The palette's colours (premultiplied) in Dear ImGui's form (straight alpha).
#include <imgui.h>

#include "visual/palette.hpp"

namespace bc::ui {

ImU32 to_imgui(Rgba color);
ImVec4 to_imgui_vec4(Rgba color);

}  // namespace bc::ui
