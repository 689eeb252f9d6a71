#pragma once
// Which characters beyond the fixed texts a rebuilt atlas keeps. Every glyph is
// rasterised again at each rebuild, so keeping all ever drawn makes each new
// folder of names cost more than the last.
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace bc::ui {

// Those of chars drawn in frame (on screen now) always; then the others, most
// recently drawn first, while fewer than budget are kept. Sorted. A character
// dropped and drawn again is noted and comes back from the next frame on.
std::vector<ImWchar> glyphs_to_keep(std::span<const ImWchar> chars,
                                    const std::function<std::uint32_t(ImWchar)>& last_drawn, std::uint32_t frame,
                                    std::size_t budget);

}  // namespace bc::ui
