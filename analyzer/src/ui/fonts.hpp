#pragma once
// The program's faces: DejaVu Sans and DejaVu Sans Bold, embedded, with glyphs for
// every text it shows (Latin, Cyrillic, typographic punctuation, arrows).
#include <imgui.h>

#include <memory>

namespace bc::ui {

// Order of the fonts in the atlas; Body is the default font.
enum class Face : int {
  Body = 0,  // regular, the default size
  Strong,    // bold, the default size: folder names, strong labels
  Heading,   // bold, large: window headings
  Size10,    // regular 10: tile sizes
  Size11,    // regular 11: the ring caption
  Size12,    // regular 12: tile names
  Size16,    // regular 16: the ring total
};

inline constexpr float BODY_SIZE = 14.0f;
inline constexpr float HEADING_SIZE = 20.0f;

// The glyph ranges given to every face (zero-terminated pairs).
const ImWchar* glyph_ranges();

// Adds every face to the atlas in Face order, rasterised at size × scale pixels
// (scale: the display's dpi / 96), so text is as crisp at 200 % as at 100 %.
// The font data stays owned by the program.
void add_fonts(ImFontAtlas& atlas, float scale = 1.0f);

// A built atlas with every face, ready for the renderer. Touches no ImGui context,
// so it may run on another thread while the window is being made (as long as no
// context exists meanwhile: ImGui's allocator counts into the current one).
std::unique_ptr<ImFontAtlas> build_font_atlas(float scale = 1.0f);

// A face of the current context's atlas (its default font if the atlas lacks it).
ImFont* font(Face face);

}  // namespace bc::ui
