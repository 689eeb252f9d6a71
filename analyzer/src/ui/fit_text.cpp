#include "ui/fit_text.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "ui/glyph_demand.hpp"

namespace bc::ui {

namespace {

// The narrowest advance above 0 among the face's characters, at its own size.
// Looked up once per face: the table has thousands of entries.
float narrowest_advance(const ImFont& face) {
  struct Known {
    const ImFont* face;
    const float* table;
    int entries;
    float narrowest;
  };
  static std::vector<Known> known;
  const auto same_face = [&](const Known& k) { return k.face == &face; };
  auto found = std::find_if(known.begin(), known.end(), same_face);
  if (found != known.end() && found->table == face.IndexAdvanceX.Data && found->entries == face.IndexAdvanceX.Size) {
    return found->narrowest;
  }
  float narrowest = face.FallbackAdvanceX > 0.0f ? face.FallbackAdvanceX : FLT_MAX;
  for (const float advance : face.IndexAdvanceX) {
    if (advance > 0.0f) narrowest = std::min(narrowest, advance);
  }
  const Known entry{&face, face.IndexAdvanceX.Data, face.IndexAdvanceX.Size, narrowest};
  if (found != known.end()) {
    *found = entry;  // the atlas was rebuilt
  } else {
    known.push_back(entry);
  }
  return narrowest;
}

// A prefix of this many characters is wider than width: each character is at
// least the narrowest advance wide. Characters of no width and line breaks are
// the only ones that can make a text reach it without being wider, and a text
// made of those is cut there too.
std::size_t character_bound(float width, const ImFont& face, float scale) {
  constexpr std::size_t NO_BOUND = std::numeric_limits<std::size_t>::max();
  const float narrowest = narrowest_advance(face) * scale;
  if (!(width > 0.0f)) return 2;
  if (!(narrowest > 0.0f) || narrowest == FLT_MAX) return NO_BOUND;
  // One more than the arithmetic says, against the rounding of the running sum.
  const double count = std::floor(static_cast<double>(width) / static_cast<double>(narrowest)) + 2.0;
  return count >= static_cast<double>(NO_BOUND / 2) ? NO_BOUND : static_cast<std::size_t>(count);
}

// Steps through a text a character at a time, keeping the width that ImGui's
// CalcTextSizeA gives for the prefix walked so far (the same decoding, sums and
// line breaks), so that cuts land exactly where measuring every prefix would put them.
class Walk {
 public:
  Walk(const ImFont& face, float scale, std::string_view text) : face_(face), scale_(scale), text_(text) {}

  bool done() const { return end_ >= text_.size(); }
  std::size_t end() const { return end_; }
  float width() const { return std::max(widest_, line_); }
  // The text as ImGui would draw it: it stops at a character it cannot decode.
  std::string_view text() const { return text_; }

  void step() {
    const char* at = text_.data() + end_;
    unsigned int c = static_cast<unsigned char>(*at);
    if (c < 0x80) {
      end_ += 1;
    } else {
      const auto length = static_cast<std::size_t>(ImTextCharFromUtf8(&c, at, text_.data() + text_.size()));
      if (c == 0) {
        text_ = text_.substr(0, end_);
        return;
      }
      end_ += length;
    }
    if (c == '\n') {
      widest_ = std::max(widest_, line_);
      line_ = 0.0f;
      return;
    }
    if (c == '\r') return;
    note_char(face_, c);
    const float advance =
        static_cast<int>(c) < face_.IndexAdvanceX.Size ? face_.IndexAdvanceX.Data[c] : face_.FallbackAdvanceX;
    line_ += advance * scale_;
  }

 private:
  const ImFont& face_;
  float scale_;
  std::string_view text_;
  std::size_t end_ = 0;
  float line_ = 0.0f;
  float widest_ = 0.0f;
};

}  // namespace

float text_width(const ImFont* face, float size, std::string_view text) {
  note_text(face, text);
  return face->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

FittedText fit_text(std::string_view text, float max_width, const ImFont* face, float size) {
  const float scale = size / face->FontSize;
  const float ellipsis = text_width(face, size, ELLIPSIS);
  const float room = max_width - ellipsis;  // for what stands before the "…"
  const std::size_t bound = character_bound(max_width, *face, scale);
  Walk walk(*face, scale, text);
  std::size_t kept = 0;  // end of the longest prefix that fits before "…"
  bool fits = true;
  for (std::size_t count = 0; !walk.done(); ++count) {
    if (count == bound) {
      fits = false;
      break;
    }
    walk.step();
    const float width = walk.width();
    if (width > max_width) {
      fits = false;
      break;
    }
    if (width <= room) kept = walk.end();
  }
  if (fits) return {std::string(walk.text()), walk.width(), false};
  if (ellipsis > max_width) return {{}, 0.0f, true};
  std::string shown(text.substr(0, kept));
  shown += ELLIPSIS;
  const float width = text_width(face, size, shown);
  return {std::move(shown), width, true};
}

namespace {

// Where the UTF-8 character that ends at end starts.
std::size_t character_start(std::string_view text, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start;
}

}  // namespace

FittedText fit_text_left(std::string_view text, float max_width, const ImFont* face) {
  const float ellipsis = text_width(face, ELLIPSIS);
  const float room = max_width - ellipsis;  // for what follows the "…"
  const std::size_t bound = character_bound(max_width, *face, 1.0f);
  std::size_t kept = text.size();  // start of the longest suffix that fits after "…"
  std::size_t start = text.size();
  float width = 0.0f;
  for (std::size_t count = 0; start > 0; ++count) {
    if (count == bound) break;
    const std::size_t next = character_start(text, start);
    // Characters are measured alone: the toolkit's widths add up without kerning.
    width += text_width(face, text.substr(next, start - next));
    if (width > max_width) break;
    start = next;
    if (width <= room) kept = start;
  }
  if (start == 0) return {std::string(text), text_width(face, text), false};
  if (ellipsis > max_width) return {{}, 0.0f, true};
  std::string shown(ELLIPSIS);
  shown += text.substr(kept);
  const float shown_width = text_width(face, shown);
  return {std::move(shown), shown_width, true};
}

std::vector<std::string_view> wrap_path(std::string_view text, float max_width, const ImFont* face) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;  // of the line being filled
  std::size_t cut = 0;    // after the line's last separator; start when it has none
  float width = 0.0f;     // of text[start, at)
  float width_at_cut = 0.0f;
  std::size_t at = 0;
  while (at < text.size()) {
    unsigned int c = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (c >= 0x80) {
      length = static_cast<std::size_t>(ImTextCharFromUtf8(&c, text.data() + at, text.data() + text.size()));
      length = std::max<std::size_t>(length, 1);
    }
    const float advance =
        static_cast<int>(c) < face->IndexAdvanceX.Size ? face->IndexAdvanceX.Data[c] : face->FallbackAdvanceX;
    if (width + advance > max_width && at > start) {
      // The line ends after its last separator, or here when a name fills it alone.
      const std::size_t end = cut > start ? cut : at;
      lines.push_back(text.substr(start, end - start));
      width = end == at ? 0.0f : width - width_at_cut;
      start = end;
      cut = start;
      continue;
    }
    width += advance;
    at += length;
    if (c == '/' || c == '\\') {
      cut = at;
      width_at_cut = width;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
}

namespace {

// A glyph may start a little left of its pen position: walk on one em past the edge.
float visible_reach(float max_width, float size) { return max_width + size; }

}  // namespace

std::size_t visible_char_bound(float max_width, const ImFont* face, float size) {
  return character_bound(visible_reach(max_width, size), *face, size / face->FontSize);
}

std::string_view visible_prefix(std::string_view text, float max_width, const ImFont* face, float size) {
  const float reach = visible_reach(max_width, size);
  const float scale = size / face->FontSize;
  const std::size_t bound = character_bound(reach, *face, scale);
  Walk walk(*face, scale, text);
  for (std::size_t count = 0; !walk.done() && count < bound; ++count) {
    walk.step();
    if (walk.width() > reach) break;
  }
  return walk.text().substr(0, walk.end());
}

}  // namespace bc::ui
