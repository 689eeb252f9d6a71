#pragma once
// One line of text fitted into a width: measured as ImGui measures it and cut
// with "…" between whole UTF-8 characters. The work depends on the width only,
// never on the text's length: no more characters are looked at than the width
// could hold, so a name of megabytes costs what a name that fills the room costs.
#include <imgui.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bc::ui {

inline constexpr std::string_view ELLIPSIS = "…";

// Width of text in face drawn at size. Reads all of text: for texts of known, short length.
float text_width(const ImFont* face, float size, std::string_view text);
inline float text_width(const ImFont* face, std::string_view text) { return text_width(face, face->FontSize, text); }

struct FittedText {
  std::string text;    // what to draw
  float width = 0.0f;  // its width
  bool cut = false;    // the text did not fit as it is
};

// The whole text when it fits max_width; otherwise the longest prefix that fits
// followed by "…"; nothing at all when not even "…" fits.
FittedText fit_text(std::string_view text, float max_width, const ImFont* face, float size);
inline FittedText fit_text(std::string_view text, float max_width, const ImFont* face) {
  return fit_text(text, max_width, face, face->FontSize);
}

// The whole text when it fits max_width; otherwise "…" followed by the longest
// suffix that fits, for texts whose end tells most (a folder's path). Looks at no
// more characters than the width could hold.
FittedText fit_text_left(std::string_view text, float max_width, const ImFont* face);

// Lines of a path, each at most max_width wide in face: broken after a separator
// ('/' or '\\') where the line holds one, else between two characters, but never
// at a name's dots as the toolkit's word wrap would. Views into text.
std::vector<std::string_view> wrap_path(std::string_view text, float max_width, const ImFont* face);

// As much of text as can show when it is drawn from a line start and clipped
// max_width further on: a prefix reaching past that edge, or all of text.
std::string_view visible_prefix(std::string_view text, float max_width, const ImFont* face, float size);

// The most characters visible_prefix looks at: a longer text always reaches past
// the edge, unless it is made of characters of no width.
std::size_t visible_char_bound(float max_width, const ImFont* face, float size);

}  // namespace bc::ui
