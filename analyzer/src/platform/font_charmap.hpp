#pragma once
// The characters a font file has, from its character map ('cmap' table) alone:
// a few small reads per file rather than the whole font.
#include <vector>

#include "platform/byte_source.hpp"

namespace bc::platform {

struct CharRange {
  char32_t first;
  char32_t last;  // included
  bool operator==(const CharRange&) const = default;
};

// One list per face of the file (a collection, .ttc, holds several), sorted,
// disjoint and not adjacent. Empty when the bytes are no font; a face whose map
// cannot be read has an empty list. The map read is the one stb_truetype draws
// with, so a character listed is one the toolkit finds a glyph for.
std::vector<std::vector<CharRange>> read_font_charmaps(ByteSource& source);

// c lies in one of ranges (sorted).
bool charmap_has(const std::vector<CharRange>& ranges, char32_t c);

}  // namespace bc::platform
