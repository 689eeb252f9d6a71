#pragma once
// Where the system keeps fonts that may draw characters the program's own faces lack.
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "platform/paths.hpp"

namespace bc::platform {

struct FontFile {
  Path path;
  std::optional<int> face;  // the face within a collection (.ttc); none: any face of the file may do
};

// Font files of the system that have some of chars, the likeliest first, each
// adding a character the ones before it lack. Where the system keeps an index
// of fonts by character (fontconfig) it answers; where it keeps none (Windows)
// the files of system_font_folders() are learnt on the first call, once per
// process (see FontCatalog), which reads a little of every file: call it off
// the window thread. stop is asked between files; once asked, the answer is none.
std::vector<FontFile> system_fonts_for(std::span<const char32_t> chars, std::stop_token stop = {});

// The folders whose fonts system_fonts_for learns itself: on Windows the
// system's font folder, then the user's own (fonts installed for one user only).
// None where the system keeps an index.
std::vector<Path> system_font_folders();

// The font files of folder (.ttf, .ttc, .otf): first those Windows draws its
// own scripts with, in that order, then the others by name.
std::vector<FontFile> font_folder_files(const Path& folder);

}  // namespace bc::platform
