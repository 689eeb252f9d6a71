// Cost of the glyph atlas: the first build (before the window's first frame),
// and growing it for a folder of Latin/Cyrillic names and one of 300 CJK names
// (fonts looked up and read, then the rebuild, then a rebuild with the bytes kept).
// Usage: glyph_bench [start]   (start: only the first build, as at start-up)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/glyph_demand.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, double ms, const ImFontAtlas& atlas) {
  int glyphs = 0;
  for (const ImFont* font : atlas.Fonts) glyphs += font->Glyphs.Size;
  std::printf("%-34s %8.1f ms  texture %dx%d (%.1f MiB RGBA)  %d glyphs in %d faces\n", what, ms, atlas.TexWidth,
              atlas.TexHeight, atlas.TexWidth * atlas.TexHeight * 4.0 / (1024.0 * 1024.0), glyphs, atlas.Fonts.Size);
}

std::string utf8(unsigned c) {
  std::string out;
  out += static_cast<char>(0xE0 | (c >> 12));
  out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

// 300 names of four ideographs each, from the common block: about 1200 characters.
std::vector<std::string> cjk_names() {
  std::vector<std::string> names;
  unsigned c = 0x4E00;
  for (int i = 0; i < 300; ++i) {
    std::string name;
    for (int k = 0; k < 4; ++k) name += utf8(c++);
    names.push_back(name + ".txt");
  }
  return names;
}

void grow(const char* what, ImFontAtlas& atlas, const std::vector<std::string>& names) {
  for (const std::string& name : names) bc::ui::fit_text(name, 400.0f, atlas.Fonts[0]);
  const auto start = Clock::now();
  bc::ui::grow_font_atlas(atlas, bc::ui::font_supply());
  report(what, ms_since(start), atlas);
}

}  // namespace

int main(int argc, char** argv) {
  auto start = Clock::now();
  std::unique_ptr<ImFontAtlas> atlas = bc::ui::build_font_atlas();
  report("first build (fixed texts)", ms_since(start), *atlas);
  if (argc > 1 && std::strcmp(argv[1], "start") == 0) return 0;

  grow("grown: Latin/Cyrillic names", *atlas,
       {"Łódź Dvořák", "Ştefan Ţară", "Ёлка", "Ђурђевак", "Ørsted", "Ǆemal", "Żółw", "Þórður", "Ĳsselmeer"});
  grow("grown: 300 CJK names (fonts found)", *atlas, cjk_names());
  grow("grown: one more CJK name", *atlas, {utf8(0x6F22) + utf8(0x5B57) + utf8(0x9F8D)});

  start = Clock::now();
  atlas->Clear();
  bc::ui::add_fonts(*atlas, bc::ui::font_supply(), 1.0f);
  atlas->Build();
  report("same characters at scale 1", ms_since(start), *atlas);
  start = Clock::now();
  const std::unique_ptr<ImFontAtlas> scaled = bc::ui::build_font_atlas(bc::ui::font_supply(), 1.5f);
  report("same characters at scale 1.5", ms_since(start), *scaled);
  return 0;
}
