#pragma once
// Which font file has which characters, learnt once per file from its character
// map, for a system that keeps no such index itself (Windows).
#include <cstddef>
#include <span>
#include <vector>

#include "platform/font_charmap.hpp"
#include "platform/font_files.hpp"

namespace bc::platform {

class FontCatalog {
 public:
  // Reads the character maps of every face of the font file at path; a file
  // that cannot be read or is no font adds nothing.
  void learn(const Path& path);

  // The faces learnt that have some of chars, in the order learnt, each kept
  // only while it adds a character the ones before it lack.
  std::vector<FontFile> fonts_for(std::span<const char32_t> chars) const;

  std::size_t files_learnt() const { return files_learnt_; }

 private:
  struct Face {
    Path path;
    int face;
    std::vector<CharRange> chars;
  };
  std::vector<Face> faces_;
  std::size_t files_learnt_ = 0;
};

}  // namespace bc::platform
