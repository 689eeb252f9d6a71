// A font's characters read from its character map, for each map format and for damaged files.
#include "platform/font_charmap.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "support/memory_source.hpp"

namespace bc::platform {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// CharRange; in the anonymous namespace below it would be passed over and failures would not show
// readable ranges.
void PrintTo(const CharRange& r, std::ostream* os) {
  *os << std::hex << "U+" << unsigned(r.first) << "-" << unsigned(r.last);
}
}  // namespace bc::platform

namespace bc {
namespace {

using platform::CharRange;
using Ranges = std::vector<CharRange>;

// Builds font data in big-endian order, the byte order of all font tables. The calls return the
// writer itself, so a table reads as one chain of fields.
struct Writer {
  std::vector<std::byte> bytes;
  Writer& u8(std::uint32_t v) {
    // The mask keeps the low byte only, so wider values may be passed in: u16(0x1234) pushes 0x12,
    // then 0x34.
    bytes.push_back(static_cast<std::byte>(v & 0xFF));
    return *this;
  }
  Writer& u16(std::uint32_t v) { return u8(v >> 8).u8(v); }
  Writer& u32(std::uint32_t v) { return u16(v >> 16).u16(v); }
  Writer& tag(const char* t) { return u8(t[0]).u8(t[1]).u8(t[2]).u8(t[3]); }
  Writer& append(const std::vector<std::byte>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};

struct Encoding {
  std::uint16_t platform;
  std::uint16_t encoding;
  std::vector<std::byte> map;
};

// A 'cmap' table with one record per encoding, each pointing at its own map.
std::vector<std::byte> cmap(const std::vector<Encoding>& encodings) {
  Writer w;
  w.u16(0).u16(static_cast<std::uint32_t>(encodings.size()));
  // Map offsets count from the start of the table: 4 bytes of header and 8 per record come first,
  // so with one encoding its map starts at 12, with three at 28.
  std::uint32_t at = 4 + 8 * static_cast<std::uint32_t>(encodings.size());
  for (const Encoding& e : encodings) {
    w.u16(e.platform).u16(e.encoding).u32(at);
    at += static_cast<std::uint32_t>(e.map.size());
  }
  for (const Encoding& e : encodings) w.append(e.map);
  return w.bytes;
}

// The offset table and directory of a face at face_at whose one table, 'cmap', lies at table_at.
std::vector<std::byte> face_header(std::uint32_t table_at, std::size_t table_size) {
  Writer w;
  // The offset table takes 12 bytes and its single directory record 16, which is the 28 that
  // callers add to reach the table.
  w.u32(0x00010000).u16(1).u16(16).u16(0).u16(0);
  w.tag("cmap").u32(0).u32(table_at).u32(static_cast<std::uint32_t>(table_size));
  return w.bytes;
}

// A whole single-face file: the face header at 0 and the table right behind it at 28.
std::vector<std::byte> font(const std::vector<Encoding>& encodings) {
  const std::vector<std::byte> table = cmap(encodings);
  return Writer{face_header(28, table.size())}.append(table).bytes;
}

// Segment map (format 4). The ends, starts, deltas and offsets are four parallel arrays, so the
// segments are walked once for each, with a zero pad word after the ends.
std::vector<std::byte> format4(std::initializer_list<std::vector<std::uint32_t>> segments,
                               const std::vector<std::uint32_t>& glyph_array = {}) {
  // Each segment: {start, end, delta, glyph array index or none (0xFFFFFFFF)}.
  const auto segs = static_cast<std::uint32_t>(segments.size());
  Writer w;
  // 14 bytes of header and the 2-byte pad make 16, each segment adds 8 and each glyph 2: three
  // segments and four glyphs give 48.
  const std::uint32_t length = 16 + 8 * segs + 2 * static_cast<std::uint32_t>(glyph_array.size());
  w.u16(4).u16(length).u16(0).u16(2 * segs).u16(0).u16(0).u16(0);
  for (const auto& s : segments) w.u16(s[1]);
  w.u16(0);
  for (const auto& s : segments) w.u16(s[0]);
  for (const auto& s : segments) w.u16(s[2]);
  std::uint32_t seg = 0;
  // For segment 1 of 3 with array index 0 this writes 4: two offset fields, its own and the next,
  // lie between the field and the glyph array. Zero means the glyph comes from the delta alone.
  for (const auto& s : segments) {
    // The offset counts from the field itself to the segment's first glyph of the array.
    w.u16(s[3] == 0xFFFFFFFF ? 0 : 2 * (segs - seg) + 2 * s[3]);
    ++seg;
  }
  for (const std::uint32_t g : glyph_array) w.u16(g);
  return w.bytes;
}

// Group maps of 32-bit characters, each group being {first, last, glyph}. Formats 12 and 13 share
// this layout and differ in meaning: in 12 the glyph number rises along the group, in 13 the whole
// group has the same glyph.
std::vector<std::byte> groups(std::uint16_t format, std::initializer_list<std::vector<std::uint32_t>> list) {
  Writer w;
  w.u16(format).u16(0).u32(16 + 12 * static_cast<std::uint32_t>(list.size())).u32(0);
  w.u32(static_cast<std::uint32_t>(list.size()));
  for (const auto& g : list) w.u32(g[0]).u32(g[1]).u32(g[2]);
  return w.bytes;
}

// Byte map (format 0): 6 bytes of header and one glyph byte for each of 256 codes, 262 in all.
// Only A, B and z get a glyph.
std::vector<std::byte> format0() {
  Writer w;
  w.u16(0).u16(262).u16(0);
  for (std::uint32_t c = 0; c < 256; ++c) w.u8(c == 'A' || c == 'B' || c == 'z' ? 7 : 0);
  return w.bytes;
}

// Trimmed map (format 6) of three characters from 0x400 with glyphs 1, 0 and 2, so 0x401 has none
// and splits the result into two ranges.
std::vector<std::byte> format6() {
  Writer w;
  w.u16(6).u16(16).u16(0).u16(0x400).u16(3).u16(1).u16(0).u16(2);
  return w.bytes;
}

std::vector<Ranges> read(std::vector<std::byte> bytes) {
  test::MemorySource source(std::move(bytes));
  return platform::read_font_charmaps(source);
}

// Glyph 0 means no glyph. The second segment's array 5, 0, 6, 7 therefore leaves out 0x3B2, and
// the closing segment's delta takes 0xFFFF + 1 round to 0 in 16 bits, so 0xFFFF is no character
// either.
const std::vector<std::byte> SEGMENTS =
    format4({{0x41, 0x43, 1, 0xFFFFFFFF}, {0x3B1, 0x3B4, 0, 0}, {0xFFFF, 0xFFFF, 1, 0xFFFFFFFF}}, {5, 0, 6, 7});
// The first two groups touch at 0x4E0F and 0x4E10 and must come out as one range though their
// glyphs jump from 20 to 40. The third starts at glyph 0, which drops 0x1F600 and keeps the next
// two.
const std::vector<std::byte> GROUPS = groups(12, {{0x4E00, 0x4E0F, 5}, {0x4E10, 0x4E11, 40}, {0x1F600, 0x1F602, 0}});

struct Case {
  const char* what;
  std::vector<std::byte> bytes;
  // One list per face. A font without a usable map still has a face, with an empty list, while
  // data that is no font has no faces at all.
  std::vector<Ranges> faces;
};

TEST(FontCharmap, EachFormatGivesTheCharactersWithAGlyph) {
  const std::vector<Case> cases = {
      {"segments by delta and by glyph array",
       font({{3, 1, SEGMENTS}}),
       {{{0x41, 0x43}, {0x3B1, 0x3B1}, {0x3B3, 0x3B4}}}},
      {"groups, adjacent ones joined; glyph 0 is none",
       font({{3, 10, GROUPS}}),
       {{{0x4E00, 0x4E11}, {0x1F601, 0x1F602}}}},
      {"many to one: only groups of a real glyph",
       font({{0, 4, groups(13, {{0x100, 0x1FF, 3}, {0x300, 0x3FF, 0}})}}),
       {{{0x100, 0x1FF}}}},
      {"byte array", font({{0, 3, format0()}}), {{{'A', 'B'}, {'z', 'z'}}}},
      {"trimmed array", font({{3, 1, format6()}}), {{{0x400, 0x400}, {0x402, 0x402}}}},
      {"the last Unicode map counts, a symbol map never",
       font({{3, 0, format0()}, {0, 3, format6()}, {3, 1, GROUPS}}),
       {{{0x4E00, 0x4E11}, {0x1F601, 0x1F602}}}},
      {"no Unicode map", font({{1, 0, format0()}}), {{}}},
      {"a map format the toolkit does not read", font({{3, 1, groups(10, {{0x41, 0x42, 3}})}}), {{}}},
      {"no font at all", Writer{}.tag("%PDF").u32(0).u32(0).bytes, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.bytes), c.faces) << c.what;
}

TEST(FontCharmap, ACollectionHasOneListPerFace) {
  const std::vector<std::byte> first = cmap({{3, 1, SEGMENTS}});
  const std::vector<std::byte> second = cmap({{3, 10, GROUPS}});
  // Header (12) and two offsets, then each face's header (28) followed by its table.
  const std::uint32_t face1 = 20;
  // Table offsets in a collection count from the start of the file, not of the face, so every
  // position is worked out before anything is written.
  const std::uint32_t face2 = face1 + 28 + static_cast<std::uint32_t>(first.size());
  Writer w;
  w.tag("ttcf").u32(0x00010000).u32(2).u32(face1).u32(face2);
  w.append(face_header(face1 + 28, first.size())).append(first);
  w.append(face_header(face2 + 28, second.size())).append(second);
  const std::vector<Ranges> faces = read(w.bytes);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0], (Ranges{{0x41, 0x43}, {0x3B1, 0x3B1}, {0x3B3, 0x3B4}}));
  EXPECT_EQ(faces[1], (Ranges{{0x4E00, 0x4E11}, {0x1F601, 0x1F602}}));
}

// Every prefix of a font, as a damaged or half-copied file: never a read outside
// the file, never a character the whole file lacks.
TEST(FontCharmap, ACutFileGivesNoCharacterTheWholeOneLacks) {
  for (const std::vector<std::byte>& whole : {font({{3, 1, SEGMENTS}}), font({{3, 10, GROUPS}})}) {
    const std::vector<Ranges> full = read(whole);
    // Starts with the empty file and ends one byte short of the whole, so the cut falls inside
    // every header, record and array in turn.
    for (std::size_t size = 0; size < whole.size(); ++size) {
      const std::vector<Ranges> cut = read(std::vector<std::byte>(whole.begin(), whole.begin() + size));
      // A cut may lose the face altogether or leave it with fewer characters, but must not invent
      // a second one.
      ASSERT_LE(cut.size(), 1u);
      for (const Ranges& face : cut) {
        for (const CharRange& r : face) {
          for (char32_t c = r.first; c <= r.last; ++c) {
            EXPECT_TRUE(platform::charmap_has(full[0], c))
                << "cut at " << size << ": U+" << std::hex << static_cast<unsigned>(c);
          }
        }
      }
    }
  }
}

TEST(FontCharmap, CountsBeyondTheFileReadNothing) {
  Writer huge_collection;
  // Claims the largest possible number of faces and ends before the first offset, so there is no
  // face to return.
  huge_collection.tag("ttcf").u32(0x00010000).u32(0xFFFFFFFF);
  EXPECT_TRUE(read(huge_collection.bytes).empty());
  Writer many_groups;
  // The length of 28 covers the 16-byte header and one 12-byte group, whatever the count says; the
  // reader must stop there and still give that group.
  many_groups.u16(12).u16(0).u32(28).u32(0).u32(0xFFFFFFFF).u32(0x41).u32(0x41).u32(1);
  EXPECT_EQ(read(font({{3, 10, many_groups.bytes}})), (std::vector<Ranges>{{{0x41, 0x41}}}))
      << "its length holds one group only";
}

TEST(FontCharmap, LookupFindsEveryCharacterOfTheRangesAndNoOther) {
  const Ranges ranges = {{0x41, 0x43}, {0x3B1, 0x3B1}, {0x4E00, 0x9FFF}};
  // Both ends of the ranges and points inside them; the next loop takes the neighbours just
  // outside, where an off-by-one in the search would show.
  for (const char32_t c : {0x41u, 0x42u, 0x43u, 0x3B1u, 0x4E00u, 0x7000u, 0x9FFFu}) {
    EXPECT_TRUE(platform::charmap_has(ranges, c)) << static_cast<unsigned>(c);
  }
  for (const char32_t c : {0x0u, 0x40u, 0x44u, 0x3B0u, 0x3B2u, 0x4DFFu, 0xA000u}) {
    EXPECT_FALSE(platform::charmap_has(ranges, c)) << static_cast<unsigned>(c);
  }
  EXPECT_FALSE(platform::charmap_has({}, 0x41));
}

}  // namespace
}  // namespace bc
