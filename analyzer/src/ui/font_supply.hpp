#pragma once
// The characters in use beyond the fixed texts, and the system fonts that draw
// those the embedded faces lack. Font files are read only when a character
// needs them, and the bytes of the ones used are kept for every later rebuild.
#include <imgui.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

#include "platform/font_files.hpp"

namespace bc::ui {

struct FallbackFont {
  std::shared_ptr<const std::vector<unsigned char>> bytes;
  int face = 0;
  float em_per_height = 1.0f;  // see FontCoverage::em_per_height
};

// Font files that may have some of the characters, the likeliest first; stop is
// asked while the answer takes long.
using FontFinder = std::function<std::vector<platform::FontFile>(std::span<const char32_t>, std::stop_token)>;

// What a look through the system's fonts found.
struct FoundFonts {
  std::vector<FallbackFont> fonts;  // new ones, to be merged after those found before, in this order
  std::vector<ImWchar> covered;     // of the characters asked, those some font found so far has
  std::vector<ImWchar> absent;      // those no font has
};

// Reads the fonts a finder names until the characters asked are covered,
// keeping the bytes of those it used: the slow part, which may read many files.
class SystemFontReader {
 public:
  explicit SystemFontReader(FontFinder find);
  FoundFonts find(std::vector<ImWchar> chars, std::stop_token stop = {});

 private:
  FontFinder find_;
  std::vector<FallbackFont> used_;
  std::map<Path, std::shared_ptr<const std::vector<unsigned char>>> loaded_;
};

class FontSupply {
 public:
  explicit FontSupply(FontFinder find);

  // Sorted: the characters beyond the fixed texts that the atlas takes.
  const std::vector<ImWchar>& extra() const { return extra_; }
  // To be merged after the embedded faces, in this order.
  const std::vector<FallbackFont>& fallbacks() const { return fallbacks_; }

  // Adds chars to extra() where some font has them, reading system fonts at
  // once as needed; returns those no font has.
  std::vector<ImWchar> add(std::span<const ImWchar> chars);

  // The quick part of add: adds those the embedded faces or the fonts already
  // merged have; returns the others, for a SystemFontReader.
  std::vector<ImWchar> add_known(std::span<const ImWchar> chars);
  // The reader's answer: its fonts merged after the others, its covered characters added.
  void accept(const FoundFonts& found);

  // Drops from extra() every character not in kept (sorted).
  void retain(std::span<const ImWchar> kept);

 private:
  void take(ImWchar c);

  SystemFontReader reader_;
  std::vector<ImWchar> extra_;
  std::vector<FallbackFont> fallbacks_;
};

// The embedded regular face has c.
bool embedded_has(ImWchar c);

// The program's supply, from the system's fonts.
FontSupply& font_supply();

}  // namespace bc::ui
