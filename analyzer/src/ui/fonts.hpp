#pragma once
// The program's faces: DejaVu Sans and DejaVu Sans Bold, embedded, first for
// every character; system fonts merged in for the characters they lack. The
// atlas holds the fixed texts' characters plus those of the names drawn lately,
// and is rebuilt between frames when names bring new ones.
#include <imgui.h>

#include <cstddef>
#include <memory>

#include "ui/font_supply.hpp"

namespace bc::ui {

class FontSearch;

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

// The glyph ranges of the fixed texts, given to every face (zero-terminated pairs).
const ImWchar* glyph_ranges();

// Adds every face to the atlas in Face order, each with the fixed ranges, and
// the faces that draw names (Body, Strong, Size12) with supply's characters too; pixel sizes are the faces' sizes times
// scale. The font data stays owned by the program.
void add_fonts(ImFontAtlas& atlas, const FontSupply& supply, float scale = 1.0f);
inline void add_fonts(ImFontAtlas& atlas, float scale = 1.0f) { add_fonts(atlas, font_supply(), scale); }

// A built atlas with every face, ready for the renderer. Touches no ImGui context,
// so it may run on another thread while the window is being made (as long as no
// context exists meanwhile: ImGui's allocator counts into the current one).
std::unique_ptr<ImFontAtlas> build_font_atlas(const FontSupply& supply, float scale = 1.0f);
inline std::unique_ptr<ImFontAtlas> build_font_atlas(float scale = 1.0f) {
  return build_font_atlas(font_supply(), scale);
}

// Characters beyond the fixed texts that a rebuilt atlas keeps besides those on
// screen (see glyphs_to_keep): a few folders of CJK names.
inline constexpr std::size_t KEPT_GLYPHS = 1024;

// Between frames (each call ends a frame of glyph_demand): hands the
// characters noted as missing to supply and, when some font has one of them,
// rebuilds atlas with them and those kept (see glyphs_to_keep). Characters no
// font has are marked absent. Those the fonts already merged lack are looked
// for by search when given, which the call never waits for: they come with a
// later call after the search has found them. Without search the system's
// fonts are read at once. True when the atlas was rebuilt (its texture is then stale).
bool grow_font_atlas(ImFontAtlas& atlas, FontSupply& supply, float scale = 1.0f, FontSearch* search = nullptr);

// face is one that takes the characters of names (Body, Strong, Size12 of an atlas made by add_fonts).
bool draws_names(const ImFont& face);

// A face of the current context's atlas (its default font if the atlas lacks it).
ImFont* font(Face face);

}  // namespace bc::ui
