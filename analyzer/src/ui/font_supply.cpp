/*
 * Decides which characters the atlas takes and which system fonts supply those the embedded face
 * lacks. Characters pass through the sources from cheapest to dearest: the embedded face, the
 * fallbacks already merged, then files a finder names. Each source removes what it covers from the
 * list, and what is left at the end is absent. The reader and the supply keep separate font lists
 * that share the same bytes, so the reader can work apart from the supply and hand its result to
 * accept.
 */
#include "ui/font_supply.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "ui/embedded.hpp"
#include "ui/font_coverage.hpp"

namespace bc::ui {

namespace {

// Collections of every script stay well below this; anything larger is no font we want.
constexpr std::uintmax_t MAX_FONT_BYTES = 64u << 20;

std::shared_ptr<const std::vector<unsigned char>> read_font(const Path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The size is checked before the buffer is allocated.
  if (error || size == 0 || size > MAX_FONT_BYTES) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto bytes = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size));
  // A file that shrank since its size was asked gives a short read and is refused.
  if (in.gcount() != static_cast<std::streamsize>(size)) return nullptr;
  return bytes;
}

// Moves the characters coverage has out of chars into covered.
std::vector<ImWchar> split_covered(std::vector<ImWchar>& chars, const FontCoverage& coverage) {
  // Both lists keep the order of chars, and a repeated character stays repeated.
  std::vector<ImWchar> covered;
  std::vector<ImWchar> rest;
  for (const ImWchar c : chars) (coverage.has(c) ? covered : rest).push_back(c);
  chars = std::move(rest);
  return covered;
}

// Moves the characters some of fonts has out of chars into covered.
void cover_from(const std::vector<FallbackFont>& fonts, std::vector<ImWchar>& chars, std::vector<ImWchar>& covered) {
  for (const FallbackFont& font : fonts) {
    if (chars.empty()) break;
    const FontCoverage coverage(*font.bytes, font.face);
    for (const ImWchar c : split_covered(chars, coverage)) covered.push_back(c);
  }
}

}  // namespace

bool embedded_has(ImWchar c) {
  static const FontCoverage regular(embedded::regular_font(), 0);
  return regular.has(c);
}

SystemFontReader::SystemFontReader(FontFinder find) : find_(std::move(find)) {}

FoundFonts SystemFontReader::find(std::vector<ImWchar> chars, std::stop_token stop) {
  FoundFonts found;
  // Fonts used by earlier calls are asked first, so the finder runs only for what they lack.
  cover_from(used_, chars, found.covered);
  if (!chars.empty() && find_) {
    const std::vector<char32_t> asked(chars.begin(), chars.end());
    for (const platform::FontFile& file : find_(asked, stop)) {
      if (chars.empty() || stop.stop_requested()) break;
      std::shared_ptr<const std::vector<unsigned char>> bytes;
      // Sharing the earlier bytes also lets the test below recognise a used face, since it
      // compares pointers and not contents.
      if (const auto known = loaded_.find(file.path); known != loaded_.end()) {
        bytes = known->second;
      } else {
        bytes = read_font(file.path);
      }
      if (!bytes) continue;
      const int first = file.face.value_or(0);
      // Without a stated face, a collection of four is tried from 0 to 3; with face 2 stated, only
      // 2 is.
      const int last = file.face ? first + 1 : FontCoverage::face_count(*bytes);
      for (int face = first; face < last && !chars.empty(); ++face) {
        const bool in_use = std::any_of(used_.begin(), used_.end(),
                                        [&](const FallbackFont& f) { return f.bytes == bytes && f.face == face; });
        if (in_use) continue;  // already asked above
        const FontCoverage coverage(*bytes, face);
        const std::vector<ImWchar> covered = split_covered(chars, coverage);
        if (covered.empty()) continue;
        found.covered.insert(found.covered.end(), covered.begin(), covered.end());
        const float em = coverage.em_per_height();
        used_.push_back({bytes, face, em > 0.0f ? em : 1.0f});
        found.fonts.push_back(used_.back());
        // Only files that covered something are kept; the bytes of the others are freed when this
        // round ends.
        loaded_.emplace(file.path, bytes);
      }
    }
  }
  // After a stop this also holds characters whose fonts were never looked at.
  found.absent = std::move(chars);
  return found;
}

FontSupply::FontSupply(FontFinder find) : reader_(std::move(find)) {}

void FontSupply::take(ImWchar c) {
  // Keeps extra_ sorted and free of duplicates, which binary searches over it rely on: taking 5
  // into {3, 8} gives {3, 5, 8}, and taking 8 again changes nothing.
  const auto at = std::lower_bound(extra_.begin(), extra_.end(), c);
  if (at == extra_.end() || *at != c) extra_.insert(at, c);
}

std::vector<ImWchar> FontSupply::add(std::span<const ImWchar> chars) {
  const FoundFonts found = reader_.find(add_known(chars));
  accept(found);
  return found.absent;
}

std::vector<ImWchar> FontSupply::add_known(std::span<const ImWchar> chars) {
  std::vector<ImWchar> rest;
  for (const ImWchar c : chars) {
    if (embedded_has(c)) {
      take(c);
    } else {
      rest.push_back(c);
    }
  }
  std::vector<ImWchar> covered;
  // Covered characters are taken again even if retain dropped them earlier, with no file read.
  cover_from(fallbacks_, rest, covered);
  for (const ImWchar c : covered) take(c);
  return rest;
}

void FontSupply::accept(const FoundFonts& found) {
  for (const FallbackFont& font : found.fonts) {
    // The same face of the same bytes is merged once, however often it is reported.
    const bool known = std::any_of(fallbacks_.begin(), fallbacks_.end(),
                                   [&](const FallbackFont& f) { return f.bytes == font.bytes && f.face == font.face; });
    if (!known) fallbacks_.push_back(font);
  }
  for (const ImWchar c : found.covered) take(c);
}

void FontSupply::retain(std::span<const ImWchar> kept) {
  // The fallbacks stay, so a dropped character can return through add_known.
  std::erase_if(extra_, [&](ImWchar c) { return !std::binary_search(kept.begin(), kept.end(), c); });
}

FontSupply& font_supply() {
  static FontSupply supply(platform::system_fonts_for);
  return supply;
}

}  // namespace bc::ui
