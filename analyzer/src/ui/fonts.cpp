#include "ui/fonts.hpp"

#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "ui/embedded.hpp"
#include "ui/font_coverage.hpp"
#include "ui/font_search.hpp"
#include "ui/glyph_demand.hpp"
#include "ui/glyph_retention.hpp"

namespace bc::ui {

namespace {

struct FaceLoad {
  Face face;
  bool bold;
  float size;
  bool names;  // draws names, so takes their characters; the others draw fixed texts and figures
};

// Same order as Face.
constexpr FaceLoad FACES[] = {
    {Face::Body, false, BODY_SIZE, true},       {Face::Strong, true, BODY_SIZE, true},
    {Face::Heading, true, HEADING_SIZE, false}, {Face::Size10, false, 10.0f, false},
    {Face::Size11, false, 11.0f, false},        {Face::Size12, false, 12.0f, true},
    {Face::Size16, false, 16.0f, false},
};

// The atlas reads its ranges when it is built, which may be long after the fonts
// were added: the lists given to an atlas are kept until fonts are added to it
// afresh (after Clear), which is when it can no longer read the old ones.
class KeptRanges {
 public:
  // fresh: no font of atlas reads the lists kept for it before.
  KeptRanges(const ImFontAtlas& atlas, bool fresh) : lock_(guard()), lists_(kept()[&atlas]) {
    if (fresh) lists_.clear();
  }
  const ImWchar* keep(const ImVector<ImWchar>& built) { return lists_.emplace_back(built.begin(), built.end()).data(); }

 private:
  static std::mutex& guard() {
    static std::mutex m;
    return m;
  }
  static std::map<const ImFontAtlas*, std::list<std::vector<ImWchar>>>& kept() {
    static std::map<const ImFontAtlas*, std::list<std::vector<ImWchar>>> lists;
    return lists;
  }
  std::lock_guard<std::mutex> lock_;
  std::list<std::vector<ImWchar>>& lists_;
};

const ImWchar* ranges_with(KeptRanges& kept, const ImWchar* base, const std::vector<ImWchar>& chars) {
  ImFontGlyphRangesBuilder builder;
  if (base != nullptr) builder.AddRanges(base);
  for (const ImWchar c : chars) builder.AddChar(c);
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  return kept.keep(built);
}

void add_face(ImFontAtlas& atlas, std::span<const unsigned char> data, float size, const ImWchar* ranges, bool merge,
              int face_no = 0) {
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;  // the bytes live in the executable or the supply
  // Merged faces hold whole scripts of dense glyphs: no oversampling keeps the texture small.
  config.OversampleH = merge ? 1 : 2;
  config.OversampleV = 1;
  config.MergeMode = merge;
  config.FontNo = face_no;
  // ImGui takes a mutable pointer but does not write through it when it does not own the data.
  void* bytes = const_cast<unsigned char*>(data.data());
  atlas.AddFontFromMemoryTTF(bytes, static_cast<int>(data.size()), size, &config, ranges);
}

}  // namespace

const ImWchar* glyph_ranges() {
  static const ImWchar ranges[] = {
      0x0020, 0x00FF,  // Basic Latin, Latin-1 (· and ©)
      0x0400, 0x052F,  // Cyrillic and its supplement
      0x2000, 0x206F,  // general punctuation (— …)
      0x2190, 0x21FF,  // arrows (↑)
      0x2212, 0x2212,  // minus sign
      0xFFFD, 0xFFFD,  // stands for bytes of a name that are no text
      0,
  };
  return ranges;
}

void add_fonts(ImFontAtlas& atlas, const FontSupply& supply, float scale) {
  KeptRanges kept(atlas, atlas.ConfigData.empty());
  const ImWchar* all = ranges_with(kept, glyph_ranges(), supply.extra());
  const ImWchar* extra = supply.extra().empty() ? nullptr : ranges_with(kept, nullptr, supply.extra());
  // Fallbacks are sized by their em, as large as DejaVu's at the face's size: sized by
  // line height like DejaVu, fonts with tall lines (CJK) would draw their glyphs smaller.
  static const float dejavu_em = FontCoverage(embedded::regular_font(), 0).em_per_height();
  for (const FaceLoad& load : FACES) {
    const float size = load.size * scale;
    add_face(atlas, load.bold ? embedded::bold_font() : embedded::regular_font(), size,
             load.names ? all : glyph_ranges(), false);
    // A whole script rasterised once per face is most of a rebuild's time: only the faces of names get it.
    if (extra == nullptr || !load.names) continue;
    // ImGui takes each character from the first of the merged fonts that has it.
    if (load.bold) add_face(atlas, embedded::regular_font(), size, extra, true);
    for (const FallbackFont& fallback : supply.fallbacks()) {
      add_face(atlas, *fallback.bytes, size * dejavu_em / fallback.em_per_height, extra, true, fallback.face);
    }
  }
}

std::unique_ptr<ImFontAtlas> build_font_atlas(const FontSupply& supply, float scale) {
  auto atlas = std::make_unique<ImFontAtlas>();
  add_fonts(*atlas, supply, scale);
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
  return atlas;
}

bool grow_font_atlas(ImFontAtlas& atlas, FontSupply& supply, float scale, FontSearch* search) {
  const std::uint32_t frame = glyph_frame();
  end_glyph_frame();
  std::vector<ImWchar> wanted = take_wanted_glyphs();
  if (search == nullptr) {
    for (const ImWchar c : supply.add(wanted)) mark_glyph_absent(c);
  } else {
    if (std::optional<FoundFonts> found = search->take()) {
      supply.accept(*found);
      for (const ImWchar c : found->covered) clear_glyph_pending(c);
      for (const ImWchar c : found->absent) {
        clear_glyph_pending(c);
        mark_glyph_absent(c);
      }
      wanted.insert(wanted.end(), found->covered.begin(), found->covered.end());
    }
    const std::vector<ImWchar> unknown = supply.add_known(wanted);
    for (const ImWchar c : unknown) mark_glyph_pending(c);
    search->ask(unknown);
  }
  const std::vector<ImWchar>& known = supply.extra();
  const bool drawable = std::any_of(wanted.begin(), wanted.end(),
                                    [&](ImWchar c) { return std::binary_search(known.begin(), known.end(), c); });
  if (!drawable) return false;
  supply.retain(glyphs_to_keep(supply.extra(), glyph_last_drawn, frame, KEPT_GLYPHS));
  atlas.Clear();
  add_fonts(atlas, supply, scale);
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  // A character a font claims but the atlas still lacks would be asked for every frame.
  for (const ImWchar c : wanted) {
    if (!atlas.Fonts.empty() && atlas.Fonts[0]->FindGlyphNoFallback(c) == nullptr) mark_glyph_absent(c);
  }
  return true;
}

bool draws_names(const ImFont& face) {
  const ImFontAtlas* atlas = face.ContainerAtlas;
  if (atlas == nullptr) return false;
  for (int i = 0; i < atlas->Fonts.Size && i < static_cast<int>(std::size(FACES)); ++i) {
    if (atlas->Fonts[i] == &face) return FACES[i].names;
  }
  return false;
}

ImFont* font(Face face) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  const int index = static_cast<int>(face);
  if (index < atlas->Fonts.Size) return atlas->Fonts[index];
  return ImGui::GetFont();
}

}  // namespace bc::ui
