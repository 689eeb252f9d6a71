#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.hpp"

namespace bc {
namespace {

TEST(Utf8, Validity) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"Диск \xE2\x80\x94 \xF0\x9F\x98\x80", true},
      {"\xEF\xBF\xBD", true},      // U+FFFD itself
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
      {std::string_view("a\0b", 3), true},
      {"\x80", false},              // stray continuation
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x9F\xBF", false},      // overlong
      {"\xF0\x8F\xBF\xBF", false},  // overlong
      {"\xED\xBF\xBF", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xE2\x82", false},  // cut short
      {"\xE2\x82x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.text), c.valid) << c.text;
}

std::string utf8_of(const std::vector<char32_t>& code_points) {
  std::string out;
  for (char32_t cp : code_points) append_utf8(out, cp);
  return out;
}

std::u16string utf16_of(const std::vector<char32_t>& code_points) {
  std::u16string out;
  for (char32_t cp : code_points) {
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// Both lossy readers give one U+FFFD per maximal ill-formed subpart, and never
// take a good byte into a bad sequence.
TEST(Utf8, LossyReadingReplacesEachMaximalBadSubpart) {
  constexpr char32_t R = REPLACEMENT_CHARACTER;
  struct Case {
    std::string_view bytes;
    std::vector<char32_t> read;
  };
  const Case cases[] = {
      {"", {}},
      {"plain", {'p', 'l', 'a', 'i', 'n'}},
      {"\xD0\x94\xE0\xA0\x80\xF0\x9F\x98\x80", {0x414, 0x800, 0x1F600}},
      {"\x80"
       "A",
       {R, 'A'}},  // a stray continuation byte keeps the next byte
      {"\xBF\xBF", {R, R}},
      {"\xC3"
       "A",
       {R, 'A'}},  // a lead without its continuation
      {"\xE2\x82"
       "A",
       {R, 'A'}},
      {"\xF0\x9F\x98"
       "A",
       {R, 'A'}},
      {"\xE2\x82", {R}},  // cut short at the end
      {"a\xFF"
       "b",
       {'a', R, 'b'}},
      {"\xC0\xAF", {R, R}},                // overlong: every byte bad
      {"\xED\xA0\x80", {R, R, R}},         // an encoded surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
      {"\xF5\x80", {R, R}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_lossy(c.bytes), utf8_of(c.read)) << c.bytes;
    EXPECT_EQ(utf8_to_utf16_lossy<char16_t>(c.bytes), utf16_of(c.read)) << c.bytes;
  }
}

TEST(Utf8, Utf16ToUtf8ReplacesUnpairedSurrogates) {
  constexpr char32_t R = REPLACEMENT_CHARACTER;
  struct Case {
    std::u16string units;
    std::vector<char32_t> read;
  };
  const Case cases[] = {
      {u"", {}},
      {u"Диск", {0x414, 0x438, 0x441, 0x43A}},
      {{0xD83D, 0xDE00}, {0x1F600}},
      {{'a', 0xD800, 'b'}, {'a', R, 'b'}},
      {{0xDC00}, {R}},
      {{0xDE00, 0xD83D}, {R, R}},  // the pair's halves in the wrong order
      {{0xD83D}, {R}},             // a high surrogate at the end
  };
  for (const auto& c : cases) EXPECT_EQ(utf16_to_utf8_lossy(std::u16string_view(c.units)), utf8_of(c.read));
}

}  // namespace
}  // namespace bc
