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
  std::uint64_t noted = 0;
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
  if (face.FindGlyphNoFallback(wide) != nullptr) return;
  // The other faces draw fixed texts and figures: they never get more characters.
  if (!draws_names(face)) return;
  Demand& d = demand();
  if (d.absent.count(wide) != 0) return;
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

}  // namespace bc::ui
