/*
 * Answers which characters a font has by running stb_truetype over bytes the caller keeps alive.
 * The constructor checks the face number and offset before the font is initialised, and records
 * the outcome in one flag. The queries on a face go through that flag, so an unusable font has no
 * characters and a neutral em.
 */
#include "ui/font_coverage.hpp"

#include <cstddef>

// The toolkit's copy of stb_truetype, private to this file: the toolkit keeps its own static.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wcast-qual"
#endif
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace bc::ui {

struct FontCoverage::Info {
  stbtt_fontinfo font{};
  bool valid = false;
};

FontCoverage::FontCoverage(std::span<const unsigned char> bytes, int face) : info_(std::make_unique<Info>()) {
  if (bytes.size() < 12 || face < 0 || face >= face_count(bytes)) return;
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), face);
  // stb_truetype trusts the offsets a file states: check the ones it reads first.
  if (offset < 0 || static_cast<std::size_t>(offset) + 12 > bytes.size()) return;
  // A face without a character map could answer nothing, so it counts as invalid.
  info_->valid = stbtt_InitFont(&info_->font, bytes.data(), offset) != 0 && info_->font.index_map != 0 &&
                 static_cast<std::size_t>(info_->font.index_map) < bytes.size();
}

// Defaulted here because unique_ptr needs the complete Info to delete it.
FontCoverage::~FontCoverage() = default;
FontCoverage::FontCoverage(FontCoverage&&) noexcept = default;
FontCoverage& FontCoverage::operator=(FontCoverage&&) noexcept = default;

// A moved-from object has no info_ and reads as invalid.
bool FontCoverage::valid() const { return info_ && info_->valid; }

bool FontCoverage::has(unsigned int c) const {
  // Glyph 0 is the font's missing glyph.
  return valid() && stbtt_FindGlyphIndex(&info_->font, static_cast<int>(c)) != 0;
}

float FontCoverage::em_per_height() const {
  if (!valid()) return 1.0f;
  const float per_em = stbtt_ScaleForMappingEmToPixels(&info_->font, 1.0f);
  // With 2048 units per em, ascent 1900 and descent -500, this gives 2048 / 2400, about 0.85.
  return per_em > 0.0f ? stbtt_ScaleForPixelHeight(&info_->font, 1.0f) / per_em : 1.0f;
}

int FontCoverage::face_count(std::span<const unsigned char> bytes) {
  // A collection states its count in bytes 8 to 11.
  if (bytes.size() < 12) return 0;
  const int count = stbtt_GetNumberOfFonts(bytes.data());
  return count < 0 ? 0 : count;
}

}  // namespace bc::ui
