#pragma once
// Labels in the three text styles every panel uses, plus a truncating label.
#include <imgui.h>

#include <string_view>

#include "visual/palette.hpp"

namespace bc::ui {

// A one-line label in the body face.
void normal_text(std::string_view text);
// Bold face, strong colour: folder names, headings of a line.
void strong_text(std::string_view text);
// Dimmed colour: hints and secondary facts.
void weak_text(std::string_view text);
// Any colour, the body face unless another font is given.
void colored_text(std::string_view text, Rgba color, ImFont* face = nullptr);

// A label cut to max_width with a trailing "…" when it does not fit (see fit_text);
// the item is max_width wide at most and as tall as the face's line.
void truncated_text(std::string_view text, float max_width, Rgba color, ImFont* face = nullptr);

}  // namespace bc::ui
