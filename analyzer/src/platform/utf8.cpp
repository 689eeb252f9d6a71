/*
 * Decodes and encodes UTF-8 one code point at a time. decode_utf8 judges the start of a text and
 * says how many bytes to consume; the validator and the lossy copy loop on it, dropping that many
 * each round. They end because the length is at least one, even for a bad byte.
 */
#include "platform/utf8.hpp"

namespace bc {

Utf8Step decode_utf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1, true};
  // Precondition: text is not empty, since its first byte is read unchecked.
  std::size_t length = 0;
  // The second byte's range narrows for a few leads: it rules out overlong forms,
  // surrogates and values past U+10FFFF; later bytes are plain continuations.
  unsigned char second_lo = 0x80;
  unsigned char second_hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_lo = 0xA0;
    if (lead == 0xED) second_hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_lo = 0x90;
    if (lead == 0xF4) second_hi = 0x8F;
  } else {
    // A continuation byte, C0, C1 or F5 to FF starts nothing: the defaults consume that one byte
    // as invalid.
    return {};
  }
  // Keeps the lead's payload bits: the mask is 0x1F for length 2, 0x0F for 3, 0x07 for 4.
  auto code_point = static_cast<char32_t>(lead & (0x7F >> length));
  for (std::size_t k = 1; k < length; ++k) {
    if (k == text.size()) return {REPLACEMENT_CHARACTER, k, false};
    const auto c = static_cast<unsigned char>(text[k]);
    // The offending byte is not counted, so it is decoded afresh: E2 41 gives length 1, then a
    // plain "A".
    if (c < (k == 1 ? second_lo : 0x80) || c > (k == 1 ? second_hi : 0xBF)) return {REPLACEMENT_CHARACTER, k, false};
    code_point = (code_point << 6) | (c & 0x3F);
  }
  return {code_point, length, true};
}

bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Step step = decode_utf8(text);
    if (!step.valid) return false;
    text.remove_prefix(step.length);
  }
  return true;
}

void append_utf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

std::string utf8_lossy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Step step = decode_utf8(text);
    if (step.valid) {
      out.append(text.substr(0, step.length));
    } else {
      append_utf8(out, REPLACEMENT_CHARACTER);
    }
    text.remove_prefix(step.length);
  }
  return out;
}

}  // namespace bc
