/*
 * Follows a font file's offsets from its signature through the table directory to one character
 * map, and turns that map into sorted ranges. read_font_charmaps finds the faces, read_face walks
 * the tables of one face, and the reader for the map's format appends raw ranges, which read_face
 * then sorts and merges. Bytes come in as blocks whose fields are optional, so cut-off or damaged
 * data ends a walk early, with the ranges found so far or with none. charmap_has is a binary
 * search and relies on that sorted, disjoint result.
 */
#include "platform/font_charmap.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace bc::platform {

namespace {

// Packs four letters in the byte order of the file, so a tag compares directly with a field read
// by u32: tag("cmap") is 0x636D6170. The array of five is the four letters and the closing null; a
// string of another length does not compile.
constexpr std::uint32_t tag(const char (&t)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(t[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(t[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(t[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(t[3]));
}

constexpr std::uint32_t COLLECTION = tag("ttcf");
constexpr std::uint32_t CMAP = tag("cmap");
// The signatures stb_truetype takes for a single font.
constexpr std::array<std::uint32_t, 5> FONT_SIGNATURES = {0x00010000, tag("OTTO"), tag("true"), tag("typ1"),
                                                          0x31000000};
// Far more than any collection or map holds: larger counts are damage.
constexpr std::uint32_t MAX_FACES = 1024;
// Checked before the map is read, as read_block allocates the whole size it is asked for.
constexpr std::uint32_t MAX_SUBTABLE_BYTES = 32u << 20;

constexpr std::uint16_t PLATFORM_UNICODE = 0;
constexpr std::uint16_t PLATFORM_MICROSOFT = 3;
constexpr std::uint16_t MS_UNICODE_BMP = 1;
constexpr std::uint16_t MS_UNICODE_FULL = 10;

constexpr char32_t LAST_CHAR = 0x10FFFF;

// Big-endian fields of a block read from the file; a field past its end reads as absent.
class Block {
 public:
  explicit Block(std::vector<std::byte> bytes) : bytes_(std::move(bytes)) {}
  std::size_t size() const { return bytes_.size(); }
  std::optional<std::uint32_t> u8(std::size_t at) const { return field(at, 1); }
  std::optional<std::uint32_t> u16(std::size_t at) const { return field(at, 2); }
  std::optional<std::uint32_t> u32(std::size_t at) const { return field(at, 4); }

 private:
  std::optional<std::uint32_t> field(std::size_t at, std::size_t width) const {
    // The first test keeps the subtraction from wrapping below zero. With 10 bytes, a two-byte
    // field at 8 is read, but at 9 only one byte is left and the field is absent.
    if (at > bytes_.size() || bytes_.size() - at < width) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | std::to_integer<std::uint32_t>(bytes_[at + i]);
    return value;
  }
  std::vector<std::byte> bytes_;
};

// The buffer is allocated before anything is read, so callers bound size first. A failed read
// gives no block at all, not a shorter one.
std::optional<Block> read_block(ByteSource& source, std::uint64_t offset, std::size_t size) {
  std::vector<std::byte> bytes(size);
  if (!source.read_at(offset, bytes)) return std::nullopt;
  return Block(std::move(bytes));
}

// Drops reversed ranges and those wholly past the last Unicode character, and cuts one that runs
// over it: 0x10FFF0 to 0x110005 becomes 0x10FFF0 to 0x10FFFF. This also keeps the last + 1 of the
// later merge from overflowing.
void add_range(std::vector<CharRange>& ranges, std::uint32_t first, std::uint32_t last) {
  if (first > last || first > LAST_CHAR) return;
  ranges.push_back({static_cast<char32_t>(first), static_cast<char32_t>(std::min<std::uint32_t>(last, LAST_CHAR))});
}

// Format 4: segments of the Basic Multilingual Plane, each mapped by a delta or through an array of glyphs.
void read_segments(const Block& map, std::vector<CharRange>& ranges) {
  const auto seg_count_x2 = map.u16(6);
  if (!seg_count_x2) return;
  // The field holds twice the number of segments. Four parallel arrays of two-byte values follow,
  // with a two-byte pad after the first: for 2 segments the ends are at 14, the starts at 20, the
  // deltas at 24 and the range offsets at 28.
  const std::size_t segs = *seg_count_x2 / 2;
  const std::size_t ends = 14;
  const std::size_t starts = ends + 2 * segs + 2;
  const std::size_t deltas = starts + 2 * segs;
  const std::size_t range_offsets = deltas + 2 * segs;
  for (std::size_t seg = 0; seg < segs; ++seg) {
    const auto end = map.u16(ends + 2 * seg);
    const auto start = map.u16(starts + 2 * seg);
    const auto delta = map.u16(deltas + 2 * seg);
    const auto range_offset = map.u16(range_offsets + 2 * seg);
    if (!end || !start || !delta || !range_offset) return;
    // c is wider than the 16-bit end, so the loop also finishes for a segment that ends at 0xFFFF.
    for (std::uint32_t c = *start; c <= *end; ++c) {
      std::uint32_t glyph = 0;
      if (*range_offset == 0) {
        // The sum is taken modulo 65536, which lets a delta act as a negative number: for c = 0x41
        // and delta 0xFFE0 the glyph is 0x21.
        glyph = (c + *delta) & 0xFFFF;
      } else {
        // The offset counts from the position of its own field, not from the start of the map.
        // With 2 segments, segment 0, a range offset of 4 and the second character of the segment,
        // the glyph is at 28 + 0 + 4 + 2 = 34. A position past the block counts as glyph 0, the
        // missing glyph.
        glyph = map.u16(range_offsets + 2 * seg + *range_offset + 2 * (c - *start)).value_or(0);
      }
      if (glyph != 0) add_range(ranges, c, c);
    }
  }
}

// Formats 12 and 13: groups of characters, each to consecutive glyphs (12) or to one glyph (13).
void read_groups(const Block& map, bool one_glyph, std::vector<CharRange>& ranges) {
  const auto count = map.u32(12);
  if (!count) return;
  // The count comes straight from the file, but the loop stops at the first group that does not
  // lie fully in the block, so its length bounds the work.
  for (std::uint32_t g = 0; g < *count; ++g) {
    const std::size_t at = 16 + 12 * static_cast<std::size_t>(g);
    const auto first = map.u32(at);
    const auto last = map.u32(at + 4);
    const auto glyph = map.u32(at + 8);
    if (!first || !last || !glyph) return;
    if (one_glyph) {
      if (*glyph != 0) add_range(ranges, *first, *last);
    } else {
      // Glyph 0 means a missing character, and in format 12 glyphs count up with the characters. A
      // group from 0x20 with glyph 0 therefore gives 0x20 nothing and 0x21 glyph 1, so its range
      // starts at 0x21.
      add_range(ranges, *glyph == 0 ? *first + 1 : *first, *last);
    }
  }
}

// Formats 0 and 6: a plain array of glyphs for consecutive characters.
void read_array(const Block& map, std::uint32_t first, std::size_t count, std::size_t glyphs_at, std::size_t width,
                std::vector<CharRange>& ranges) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = glyphs_at + i * width;
    const auto glyph = width == 1 ? map.u8(at) : map.u16(at);
    if (!glyph) return;
    if (*glyph != 0) add_range(ranges, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i));
  }
}

// Formats 12 and 13 keep a 32-bit length at byte 4, the others handled here a 16-bit one at byte
// 2. A failed read gives 0, which read_face takes as no map.
std::uint64_t subtable_length(ByteSource& source, std::uint64_t at, std::uint32_t format) {
  if (format == 12 || format == 13) {
    const auto head = read_block(source, at, 8);
    return head ? head->u32(4).value_or(0) : 0;
  }
  const auto head = read_block(source, at, 4);
  return head ? head->u16(2).value_or(0) : 0;
}

std::vector<CharRange> read_face(ByteSource& source, std::uint64_t face_at) {
  std::vector<CharRange> ranges;
  const auto header = read_block(source, face_at, 12);
  if (!header) return ranges;
  const std::uint32_t tables = header->u16(4).value_or(0);
  // The 16-bit table count bounds this read to just under 1 MiB.
  const auto directory = read_block(source, face_at + 12, 16 * static_cast<std::size_t>(tables));
  if (!directory) return ranges;
  std::optional<std::uint32_t> cmap_at;
  for (std::uint32_t t = 0; t < tables; ++t) {
    // Table offsets count from the start of the file, also within a collection, so face_at is not
    // added.
    if (directory->u32(16 * t) == CMAP) cmap_at = directory->u32(16 * t + 8);
  }
  if (!cmap_at) return ranges;
  const auto cmap_head = read_block(source, *cmap_at, 4);
  if (!cmap_head) return ranges;
  const std::uint32_t encodings = cmap_head->u16(2).value_or(0);
  const auto records = read_block(source, *cmap_at + 4, 8 * static_cast<std::size_t>(encodings));
  if (!records) return ranges;
  // As stb_truetype chooses: the last Unicode map of the list.
  std::optional<std::uint32_t> map_offset;
  for (std::uint32_t e = 0; e < encodings; ++e) {
    const auto platform = records->u16(8 * e);
    const auto encoding = records->u16(8 * e + 2);
    // An absent field equals none of the constants, so a record that cannot be read is passed
    // over.
    const bool unicode = platform == PLATFORM_UNICODE || (platform == PLATFORM_MICROSOFT &&
                                                          (encoding == MS_UNICODE_BMP || encoding == MS_UNICODE_FULL));
    if (unicode) map_offset = records->u32(8 * e + 4);
  }
  if (!map_offset) return ranges;
  // The map's offset counts from the start of the 'cmap' table. The sum is made in 64 bits so that
  // two large offsets cannot wrap to a place early in the file.
  const std::uint64_t map_at = *cmap_at + static_cast<std::uint64_t>(*map_offset);
  const auto format_field = read_block(source, map_at, 2);
  if (!format_field) return ranges;
  const std::uint32_t format = format_field->u16(0).value_or(0);
  const std::uint64_t length = subtable_length(source, map_at, format);
  if (length == 0 || length > MAX_SUBTABLE_BYTES) return ranges;
  const auto map = read_block(source, map_at, static_cast<std::size_t>(length));
  if (!map) return ranges;
  switch (format) {
    case 0:
      read_array(*map, 0, 256, 6, 1, ranges);
      break;
    case 4:
      read_segments(*map, ranges);
      break;
    case 6:
      read_array(*map, map->u16(6).value_or(0), map->u16(8).value_or(0), 10, 2, ranges);
      break;
    case 12:
    case 13:
      read_groups(*map, format == 13, ranges);
      break;
    default:
      break;  // no map stb_truetype draws with
  }
  // The readers append in file order, which damaged data may leave unsorted. Ties need no second
  // key, as the merge keeps the larger end.
  std::sort(ranges.begin(), ranges.end(), [](const CharRange& a, const CharRange& b) { return a.first < b.first; });
  std::vector<CharRange> merged;
  for (const CharRange& r : ranges) {
    // The + 1 also joins neighbours, so the single characters 0x41, 0x42 and 0x43 become one
    // range, 0x41 to 0x43.
    if (!merged.empty() && r.first <= merged.back().last + 1) {
      merged.back().last = std::max(merged.back().last, r.last);
    } else {
      merged.push_back(r);
    }
  }
  return merged;
}

}  // namespace

std::vector<std::vector<CharRange>> read_font_charmaps(ByteSource& source) {
  std::vector<std::vector<CharRange>> faces;
  const auto header = read_block(source, 0, 12);
  if (!header) return faces;
  const std::uint32_t signature = header->u32(0).value_or(0);
  if (signature == COLLECTION) {
    const std::uint32_t count = header->u32(8).value_or(0);
    if (count == 0 || count > MAX_FACES) return faces;
    const auto offsets = read_block(source, 12, 4 * static_cast<std::size_t>(count));
    if (!offsets) return faces;
    // Each face gets its entry even when its list is empty, so a position in the result is the
    // face's number in the collection.
    for (std::uint32_t f = 0; f < count; ++f) faces.push_back(read_face(source, offsets->u32(4 * f).value_or(0)));
  } else if (std::find(FONT_SIGNATURES.begin(), FONT_SIGNATURES.end(), signature) != FONT_SIGNATURES.end()) {
    faces.push_back(read_face(source, 0));
  }
  return faces;
}

bool charmap_has(const std::vector<CharRange>& ranges, char32_t c) {
  // Finds the first range that starts after c; only the one before it can hold c. With 0x20-0x7E
  // and 0xA0-0xFF, 0x80 leads back to the first range, whose end lies below it.
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), c,
                                      [](char32_t value, const CharRange& r) { return value < r.first; });
  return after != ranges.begin() && c <= std::prev(after)->last;
}

}  // namespace bc::platform
