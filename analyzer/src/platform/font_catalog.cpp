/*
 * Collects character maps face by face, then answers queries by going through the faces in
 * learning order and striking off what each one covers.
 */
#include "platform/font_catalog.hpp"

#include <algorithm>

namespace bc::platform {

void FontCatalog::learn(const Path& path) {
  // Counted before opening, so unreadable files count too.
  ++files_learnt_;
  const std::unique_ptr<ByteSource> source = open_byte_source(path);
  if (!source) return;
  std::vector<std::vector<CharRange>> faces = read_font_charmaps(*source);
  for (std::size_t face = 0; face < faces.size(); ++face) {
    // Skipped faces still use up their index, keeping face the position within the file.
    if (faces[face].empty()) continue;
    faces_.push_back({path, static_cast<int>(face), std::move(faces[face])});
  }
}

std::vector<FontFile> FontCatalog::fonts_for(std::span<const char32_t> chars) const {
  std::vector<char32_t> missing(chars.begin(), chars.end());
  std::vector<FontFile> fonts;
  for (const Face& face : faces_) {
    if (missing.empty()) break;
    // Characters still lacking move to the front; covered marks where those this face has begin.
    const auto covered =
        std::partition(missing.begin(), missing.end(), [&](char32_t c) { return !charmap_has(face.chars, c); });
    if (covered == missing.end()) continue;
    missing.erase(covered, missing.end());
    fonts.push_back({face.path, face.face});
  }
  return fonts;
}

}  // namespace bc::platform
