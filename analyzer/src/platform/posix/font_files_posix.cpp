#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/font_files.hpp"

namespace bc::platform {

namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct CharSetFree {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
struct FontSetFree {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// The font index, loaded on first use (it reads fontconfig's caches) and freed at
// exit, which the library's own default one never is.
FcConfig* font_index() {
  struct Index {
    Index() : config(FcInitLoadConfigAndFonts()) {}
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;
    ~Index() {
      if (config != nullptr) FcConfigDestroy(config);
    }
    FcConfig* config;
  };
  static Index index;
  return index.config;
}

}  // namespace

std::vector<Path> system_font_folders() { return {}; }

std::vector<FontFile> system_fonts_for(std::span<const char32_t> chars, std::stop_token /*stop*/) {
  std::vector<FontFile> files;
  if (chars.empty()) return files;
  const std::unique_ptr<FcCharSet, CharSetFree> wanted(FcCharSetCreate());
  for (const char32_t c : chars) FcCharSetAddChar(wanted.get(), c);
  const std::unique_ptr<FcPattern, PatternFree> pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
  FcConfig* config = font_index();
  if (!wanted || !pattern || config == nullptr) return files;
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // Sorted by closeness to a sans-serif face that has the characters; each font
  // is kept only while it adds some character the ones before it lack.
  const std::unique_ptr<FcFontSet, FontSetFree> sorted(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
  if (!sorted) return files;
  std::unique_ptr<FcCharSet, CharSetFree> missing(FcCharSetCopy(wanted.get()));
  for (int i = 0; i < sorted->nfont && missing && FcCharSetCount(missing.get()) > 0; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch) continue;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcCharSetIntersectCount(missing.get(), has) == 0) continue;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    // The upper bits name an instance of a variable font; the face is the lower ones.
    files.push_back({Path(reinterpret_cast<const char*>(file)), index & 0xFFFF});
    missing.reset(FcCharSetSubtract(missing.get(), has));
  }
  return files;
}

}  // namespace bc::platform
