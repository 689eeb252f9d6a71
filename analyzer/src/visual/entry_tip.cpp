/*
 * Builds an entry's tooltip texts, bounding only the name, so the size and share follow even a cut
 * one.
 */
#include "visual/entry_tip.hpp"

#include "visual/format.hpp"
#include "visual/ring.hpp"
#include "visual/rows.hpp"

namespace bc {

namespace {

// At most max bytes of text, never ending inside a UTF-8 character.
std::string bounded(const std::string& text, std::size_t max) {
  if (text.size() <= max) return text;
  // text[end] is the first byte dropped: with max 1024 and a two-byte letter at 1023 and 1024, it
  // is a continuation byte, so end steps back to 1023 and the letter goes whole.
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "…";
}

}  // namespace

EntryTip entry_tip(const TreeNode& entry, std::span<const TreeNode> siblings) {
  const float divisor = share_divisor(siblings, ring_totals(siblings));
  EntryTip tip;
  tip.title = bounded(entry.name, TIP_NAME_MAX_BYTES) + " — " + format_size(entry.size) + " · " +
              format_percent(legend_percent(entry.size, divisor));
  tip.kind = entry.is_dir ? "папка" : "файл";
  return tip;
}

}  // namespace bc
