#pragma once
// UTF-8, written once: checking, decoding, encoding and the lossy conversions
// from and to the systems' own text (bytes on POSIX, UTF-16 on Windows).
#include <cstddef>
#include <string>
#include <string_view>

namespace bc {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The first code point of a text that is not empty. An ill-formed start gives
// U+FFFD, valid false and the length of its maximal ill-formed subpart (at least
// one byte), so that a lossy reader neither skips good bytes nor repeats bad ones.
struct Utf8Step {
  char32_t code_point = REPLACEMENT_CHARACTER;
  std::size_t length = 1;
  bool valid = false;
};
Utf8Step decode_utf8(std::string_view text);

// Well-formed as a whole: no overlong forms, no surrogates, nothing past U+10FFFF.
bool is_valid_utf8(std::string_view text);

// Appends one Unicode scalar value (not a surrogate, at most U+10FFFF).
void append_utf8(std::string& out, char32_t code_point);

// The text with one U+FFFD for each maximal ill-formed subpart.
std::string utf8_lossy(std::string_view text);

// UTF-16 units (char16_t, or wchar_t on Windows) to UTF-8; an unpaired surrogate becomes U+FFFD.
template <class Unit>
std::string utf16_to_utf8_lossy(std::basic_string_view<Unit> units) {
  static_assert(sizeof(Unit) == 2);
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = static_cast<char16_t>(units[i]);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size()) {
      const char32_t low = static_cast<char16_t>(units[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    append_utf8(out, unit >= 0xD800 && unit <= 0xDFFF ? REPLACEMENT_CHARACTER : unit);
  }
  return out;
}

// UTF-8 to UTF-16 units, with one U+FFFD for each maximal ill-formed subpart.
template <class Unit>
std::basic_string<Unit> utf8_to_utf16_lossy(std::string_view text) {
  static_assert(sizeof(Unit) == 2);
  std::basic_string<Unit> out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Step step = decode_utf8(text);
    text.remove_prefix(step.length);
    if (step.code_point >= 0x10000) {
      const char32_t above = step.code_point - 0x10000;
      out += static_cast<Unit>(0xD800 + (above >> 10));
      out += static_cast<Unit>(0xDC00 + (above & 0x3FF));
    } else {
      out += static_cast<Unit>(step.code_point);
    }
  }
  return out;
}

}  // namespace bc
