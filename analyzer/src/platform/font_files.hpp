#pragma once
// Where the system keeps fonts that may draw characters the program's own faces lack.
#include <optional>
#include <span>
#include <vector>

#include "platform/paths.hpp"

namespace bc::platform {

struct FontFile {
  Path path;
  std::optional<int> face;  // the face within a collection (.ttc); none: any face of the file may do
};

// Font files of the system that may hold some of chars, the likeliest first.
// Nothing is read here beyond the system's own font index: the caller checks
// which characters a file really has, and stops once all are found.
std::vector<FontFile> system_fonts_for(std::span<const char32_t> chars);

// The font files of folder (.ttf, .ttc, .otf): first those Windows draws its
// own scripts with, in that order, then the others by name.
std::vector<FontFile> font_folder_files(const Path& folder);

}  // namespace bc::platform
