/*
 * Collects the characters that text helpers draw and the atlas lacks, until the atlas can be
 * rebuilt. Each noted character is stamped with the current frame, and one with no glyph joins the
 * wanted set unless it is already absent or pending. Everything lives in one unsynchronised Demand
 * shared by all functions here.
 */
#include "ui/glyph_demand.hpp"

#include <imgui_internal.h>

#include <set>
#include <unordered_set>

#include "ui/fonts.hpp"

namespace bc::ui {

namespace {

struct Demand {
  std::set<ImWchar> wanted;
  std::unordered_set<ImWchar> absent;
  std::unordered_set<ImWchar> pending;
  std::uint64_t noted = 0;
  // Starts at 1 so that a stamp of 0 can mean never drawn.
  std::uint32_t frame = 1;
  std::vector<std::uint32_t> last_drawn = std::vector<std::uint32_t>(IM_UNICODE_CODEPOINT_MAX + 1, 0);
};

Demand& demand() {
  static Demand state;
  return state;
}

// Line breaks and other controls are never drawn as glyphs.
bool is_control(unsigned int c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

void note_char(const ImFont& face, unsigned int c) {
  if (is_control(c) || c > IM_UNICODE_CODEPOINT_MAX) return;
  const auto wide = static_cast<ImWchar>(c);
  Demand& d = demand();
  // Stamped before the early returns, so characters that already have a glyph also count as
  // recently drawn.
  d.last_drawn[wide] = d.frame;
  if (face.FindGlyphNoFallback(wide) != nullptr) return;
  // The other faces draw fixed texts and figures: they never get more characters.
  if (!draws_names(face)) return;
  if (d.absent.count(wide) != 0 || d.pending.count(wide) != 0) return;
  // A repeat within the set does not raise the counter, which take_wanted_glyphs leaves untouched.
  if (d.wanted.insert(wide).second) ++d.noted;
}

void note_text(const ImFont* face, std::string_view text) {
  if (face == nullptr) return;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end) {
    unsigned int c = static_cast<unsigned char>(*at);
    if (c < 0x80) {
      ++at;
    } else {
      at += ImTextCharFromUtf8(&c, at, end);
      if (c == 0) break;  // ImGui stops drawing there too
    }
    note_char(*face, c);
  }
}

bool glyphs_wanted() { return !demand().wanted.empty(); }

std::uint64_t glyph_wants_noted() { return demand().noted; }

std::vector<ImWchar> take_wanted_glyphs() {
  Demand& d = demand();
  std::vector<ImWchar> taken(d.wanted.begin(), d.wanted.end());
  d.wanted.clear();
  return taken;
}

void mark_glyph_absent(ImWchar c) {
  Demand& d = demand();
  d.absent.insert(c);
  d.wanted.erase(c);
}

void mark_glyph_pending(ImWchar c) {
  Demand& d = demand();
  d.pending.insert(c);
  d.wanted.erase(c);
}

void clear_glyph_pending(ImWchar c) { demand().pending.erase(c); }

std::uint32_t glyph_frame() { return demand().frame; }

void end_glyph_frame() { ++demand().frame; }

// Indexes directly: c must not exceed IM_UNICODE_CODEPOINT_MAX.
std::uint32_t glyph_last_drawn(ImWchar c) { return demand().last_drawn[c]; }

}  // namespace bc::ui
