/*
 * Lists one folder, keeps the regular files with a font's extension, and orders them by rank and
 * then by name. Names are lowered once, and that form serves the extension test, the rank and the
 * sort, while the path keeps its own spelling.
 */
#include "platform/font_files.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <system_error>

namespace bc::platform {

namespace {

// The faces Windows itself uses per script: Latin, Greek, Cyrillic and
// symbols, Chinese, Japanese, Korean, Indic, Thai and Hebrew/Arabic, then broad
// older faces.
constexpr std::array<std::string_view, 16> PREFERRED = {
    "segoeui.ttf",  "seguisym.ttf", "msyh.ttc",    "simsun.ttc",   "yugothr.ttc", "meiryo.ttc",
    "msgothic.ttc", "malgun.ttf",   "nirmala.ttf", "leelawui.ttf", "ebrima.ttf",  "gadugi.ttf",
    "tahoma.ttf",   "arial.ttf",    "times.ttf",   "arialuni.ttf",
};

std::string lowered(std::string text) {
  // The unsigned parameter matters: std::tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool is_font_name(const std::string& lower) {
  for (const std::string_view ext : {".ttf", ".ttc", ".otf"}) {
    // The strict comparison refuses a file named just ".ttf".
    if (lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0) return true;
  }
  return false;
}

// The rank is the position in the list: 0 for "segoeui.ttf", 13 for "arial.ttf". A name not listed
// gets 16, the list's size, and so sorts after those that are.
std::size_t preference(const std::string& lower) {
  const auto found = std::find(PREFERRED.begin(), PREFERRED.end(), lower);
  return static_cast<std::size_t>(found - PREFERRED.begin());
}

}  // namespace

std::vector<FontFile> font_folder_files(const Path& folder) {
  struct Found {
    std::size_t rank;
    std::string lower;
    Path path;
  };
  std::vector<Found> found;
  std::error_code error;
  // An error, such as a folder that does not exist, ends the walk without throwing and keeps what
  // was found before it.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind_error;
    if (!it->is_regular_file(kind_error)) continue;
    std::string lower = lowered(display_text(it->path().filename()));
    if (!is_font_name(lower)) continue;
    const std::size_t rank = preference(lower);
    found.push_back({rank, std::move(lower), it->path()});
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.rank != b.rank ? a.rank < b.rank : a.lower < b.lower; });
  std::vector<FontFile> files;
  files.reserve(found.size());
  for (Found& f : found) files.push_back({std::move(f.path), std::nullopt});
  return files;
}

}  // namespace bc::platform
