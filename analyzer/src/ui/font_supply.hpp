#pragma once
// The characters in use beyond the fixed texts, and the system fonts that draw
// those the embedded faces lack. Font files are read only when a character
// needs them, and the bytes of the ones used are kept for every later rebuild.
#include <imgui.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/font_files.hpp"

namespace bc::ui {

struct FallbackFont {
  std::shared_ptr<const std::vector<unsigned char>> bytes;
  int face = 0;
  float em_per_height = 1.0f;  // see FontCoverage::em_per_height
};

// Font files that may have some of the characters, the likeliest first.
using FontFinder = std::function<std::vector<platform::FontFile>(std::span<const char32_t>)>;

class FontSupply {
 public:
  explicit FontSupply(FontFinder find);

  // Sorted: every character added that some font has.
  const std::vector<ImWchar>& extra() const { return extra_; }
  // To be merged after the embedded faces, in this order.
  const std::vector<FallbackFont>& fallbacks() const { return fallbacks_; }

  // Adds chars to extra() where some font has them; returns those no font has.
  std::vector<ImWchar> add(std::span<const ImWchar> chars);

 private:
  std::vector<ImWchar> cover_from_fallbacks(std::vector<ImWchar> chars);
  std::vector<ImWchar> cover_from_system(std::vector<ImWchar> chars);
  void take(ImWchar c);

  FontFinder find_;
  std::vector<ImWchar> extra_;
  std::vector<FallbackFont> fallbacks_;
  std::map<Path, std::shared_ptr<const std::vector<unsigned char>>> loaded_;
};

// The embedded regular face has c.
bool embedded_has(ImWchar c);

// The program's supply, from the system's fonts.
FontSupply& font_supply();

}  // namespace bc::ui
