// Cost of the glyph atlas: the first build (before the window's first frame),
// and growing it for a folder of Latin/Cyrillic names and one of 300 CJK names
// (fonts looked up and read, then the rebuild, then a rebuild with the bytes kept).
// Then browsing: folders of CJK names at 2x, each bringing characters of its own,
// and at the end the first folder again.
// Usage: glyph_bench [start|browse]   (start: only the first build, as at start-up;
//                                      browse: only the browsing)
#include <algorithm>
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

// Names of four ideographs each, from the common block: 300 names are about 1200 characters.
std::vector<std::string> cjk_names(int count = 300, unsigned first = 0x4E00) {
  std::vector<std::string> names;
  unsigned c = first;
  for (int i = 0; i < count; ++i) {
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

// Folders of 150 CJK names each (600 characters of their own) opened one after
// another at 2x, then the first one again: what each new folder costs.
void browse() {
  constexpr int FOLDERS = 16;
  constexpr int NAMES = 150;
  constexpr float SCALE = 2.0f;
  auto start = Clock::now();
  std::unique_ptr<ImFontAtlas> atlas = bc::ui::build_font_atlas(bc::ui::font_supply(), SCALE);
  report("browse: first build at 2x", ms_since(start), *atlas);
  double total = 0.0;
  double slowest = 0.0;
  for (int folder = 0; folder <= FOLDERS; ++folder) {
    const int shown = folder == FOLDERS ? 0 : folder;
    const unsigned first = 0x4E00 + static_cast<unsigned>(shown * NAMES * 4);
    for (const std::string& name : cjk_names(NAMES, first)) bc::ui::fit_text(name, 400.0f, atlas->Fonts[0]);
    start = Clock::now();
    bc::ui::grow_font_atlas(*atlas, bc::ui::font_supply(), SCALE);
    const double ms = ms_since(start);
    total += ms;
    slowest = std::max(slowest, ms);
    char what[64];
    std::snprintf(what, sizeof what, "browse: folder %d%s", shown + 1, folder == FOLDERS ? " again" : "");
    report(what, ms, *atlas);
  }
  std::printf("browse: %d folders and back: %.1f ms in all, slowest %.1f ms\n", FOLDERS, total, slowest);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "browse") == 0) {
    browse();
    return 0;
  }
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
  browse();
  return 0;
}
