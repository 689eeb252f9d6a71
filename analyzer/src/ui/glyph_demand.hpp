#pragma once
// Characters drawn while the atlas has no glyph for them. The text helpers note
// them as a frame is built; between frames the window grows the atlas with them
// (see grow_font_atlas). A character no font has is noted once and then never
// again, so it cannot make the atlas rebuild on every frame. Every character
// noted is also stamped with the frame it was drawn in, so a rebuild can keep
// those in view and drop the ones not seen for long.
#include <imgui.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace bc::ui {

// Notes each character of text that face has no glyph for, when face draws names.
void note_text(const ImFont* face, std::string_view text);
void note_char(const ImFont& face, unsigned int c);

// Some noted character waits for the atlas.
bool glyphs_wanted();

// Grows each time a character starts waiting: a frame that raised it needs a
// next frame, drawn after the atlas has grown.
std::uint64_t glyph_wants_noted();

// The characters waiting, in order; none wait afterwards.
std::vector<ImWchar> take_wanted_glyphs();

// No font has c: it is never noted again.
void mark_glyph_absent(ImWchar c);

// A font for c is being looked for: c is not noted again until the search ends.
void mark_glyph_pending(ImWchar c);
void clear_glyph_pending(ImWchar c);

// The frame characters are stamped with now; end_glyph_frame starts the next one.
std::uint32_t glyph_frame();
void end_glyph_frame();
// The frame c was last noted in, 0 if never.
std::uint32_t glyph_last_drawn(ImWchar c);

}  // namespace bc::ui
