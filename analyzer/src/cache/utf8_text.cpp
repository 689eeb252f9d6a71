/*
 * Cuts text into lines and trims Unicode white space at both ends by narrowing string views, so
 * results point into the caller's buffer and live no longer than it.
 */
#include "cache/utf8_text.hpp"

#include "platform/utf8.hpp"

namespace bc {

namespace {

// The White_Space property of the Unicode character database.
bool is_white_space(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string_view trim_white_space(std::string_view text) {
  while (!text.empty()) {
    const Utf8Step first = decode_utf8(text);
    if (!first.valid || !is_white_space(first.code_point)) break;
    text.remove_prefix(first.length);
  }
  while (!text.empty()) {
    // Steps back to the last character's first byte: for "a" and U+00A0 (bytes 61 C2 A0), start
    // goes from 2 to 1 and both bytes are removed together.
    std::size_t start = text.size() - 1;
    while (start > 0 && is_continuation(text[start])) --start;
    const Utf8Step last = decode_utf8(text.substr(start));
    if (!last.valid || last.length != text.size() - start || !is_white_space(last.code_point)) break;
    text.remove_suffix(last.length);
  }
  return text;
}

std::string_view take_line(std::string_view& text) {
  const std::size_t lf = text.find('\n');
  std::string_view line = text.substr(0, lf);
  if (lf == std::string_view::npos) {
    text = {};
    return line;
  }
  text.remove_prefix(lf + 1);
  // Only a line ended by a line feed loses its carriage return; an unended last line keeps it.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace bc
