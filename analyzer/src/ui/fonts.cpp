#include "ui/fonts.hpp"

#include <span>

#include "ui/embedded.hpp"

namespace bc::ui {

namespace {

struct FaceLoad {
  Face face;
  bool bold;
  float size;
};

// Same order as Face.
constexpr FaceLoad FACES[] = {
    {Face::Body, false, BODY_SIZE}, {Face::Strong, true, BODY_SIZE}, {Face::Heading, true, HEADING_SIZE},
    {Face::Size10, false, 10.0f},   {Face::Size11, false, 11.0f},    {Face::Size12, false, 12.0f},
    {Face::Size16, false, 16.0f},
};

void add_face(ImFontAtlas& atlas, std::span<const unsigned char> data, float size) {
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;  // the bytes live in the executable
  config.OversampleH = 2;
  config.OversampleV = 1;
  // ImGui takes a mutable pointer but does not write through it when it does not own the data.
  void* bytes = const_cast<unsigned char*>(data.data());
  atlas.AddFontFromMemoryTTF(bytes, static_cast<int>(data.size()), size, &config, glyph_ranges());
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

void add_fonts(ImFontAtlas& atlas, float scale) {
  for (const FaceLoad& load : FACES) {
    add_face(atlas, load.bold ? embedded::bold_font() : embedded::regular_font(), load.size * scale);
  }
}

std::unique_ptr<ImFontAtlas> build_font_atlas(float scale) {
  auto atlas = std::make_unique<ImFontAtlas>();
  add_fonts(*atlas, scale);
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
  return atlas;
}

ImFont* font(Face face) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  const int index = static_cast<int>(face);
  if (index < atlas->Fonts.Size) return atlas->Fonts[index];
  return ImGui::GetFont();
}

}  // namespace bc::ui
