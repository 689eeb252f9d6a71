#pragma once
// The rows of the drive's lists as the files and types views show them: which
// files a folder or a type holds, the texts above them and where each part of a
// row goes, apart from drawing them.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.hpp"
#include "tree/drive_lists.hpp"

namespace bc {

inline constexpr std::string_view NO_LISTS_TEXT = "Списки появятся после сканирования всего диска";
inline constexpr std::string_view ALL_TYPES_TEXT = "← Все типы";

// The file's own path: the drive joined with its path relative to the drive.
Path file_path(const Path& drive, const LargeFile& file);

// Places in largest (0 is the largest) of the files inside folder, in their order.
std::vector<std::size_t> files_under(std::span<const LargeFile> largest, const Path& drive, const Path& folder);
// Places in largest of the files whose type, as type_of names it, is type.
std::vector<std::size_t> files_of_type(std::span<const LargeFile> largest, std::string_view type);

// "Здесь 12 из 1000 самых больших файлов диска".
std::string files_here_text(std::size_t here, std::size_t of);
// "Файлы .iso: 7", "Файлы (без расширения): 3".
std::string type_files_text(std::string_view type, std::size_t count);
// ".iso", or a bucket's name as it is.
std::string type_label(std::string_view type);

// The sum of the types' bytes: the drive's total as the types view divides it.
std::uint64_t types_total(std::span<const FileType> types);

// Points, multiplied by the display's scale.
inline constexpr float FILE_RANK_WIDTH = 40.0f;
inline constexpr float FILE_NAME_WIDTH = 220.0f;
inline constexpr float FILE_BAR_WIDTH = 120.0f;
inline constexpr float TYPE_NAME_WIDTH = 130.0f;
inline constexpr float TYPE_FILES_WIDTH = 110.0f;
inline constexpr float TYPE_PERCENT_ROOM = 60.0f;

// A file row from its left edge: rank, name, folder, bar, size. The folder gets
// what the others leave; in a narrow row it gives way first, then the name.
struct FileRowLayout {
  float rank_width = 0.0f;
  float name_x = 0.0f;
  float name_width = 0.0f;
  float folder_x = 0.0f;
  float folder_width = 0.0f;
  float bar_x = 0.0f;
  float bar_width = 0.0f;
  float size_x = 0.0f;
};

FileRowLayout file_row_layout(float row_width, float spacing, float scale = 1.0f);

// A type row from its left edge: swatch, name, file count, bar, size, share.
// The bar gets what the others leave, never less than its minimum; in a narrow
// row the name gives way.
struct TypeRowLayout {
  float name_x = 0.0f;
  float name_width = 0.0f;
  float files_x = 0.0f;
  float bar_x = 0.0f;
  float bar_width = 0.0f;
  float size_x = 0.0f;
  float percent_x = 0.0f;
};

TypeRowLayout type_row_layout(float row_width, float spacing, float scale = 1.0f);

}  // namespace bc
