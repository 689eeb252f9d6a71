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
inline constexpr std::string_view TYPES_OUTDATED_TEXT =
    "Типы — по последнему полному скану диска: изменения в папках, обновлённых после него, учтены не все";

// The file's own path: the drive joined with its path relative to the drive.
Path file_path(const Path& drive, const LargeFile& file);

// Places in largest (0 is the largest) of the files inside folder, in their order.
std::vector<std::size_t> files_under(std::span<const LargeFile> largest, const Path& drive, const Path& folder);
// Places in largest of the files whose type, as type_of names it, is type.
std::vector<std::size_t> files_of_type(std::span<const LargeFile> largest, std::string_view type);
// Whether largest holds a file of type: files_of_type, stopping at the first.
bool has_file_of_type(std::span<const LargeFile> largest, std::string_view type);
// The drive's number of files of type, 0 for a type types does not hold.
std::uint64_t type_file_count(std::span<const FileType> types, std::string_view type);

// "Здесь 12 из 1000 самых больших файлов диска".
std::string files_here_text(std::size_t here, std::size_t of);
// "Файлы .iso: 20 из 64 — среди 1000 самых больших": shown of the type's of_type
// files are among the held largest files of the drive.
std::string type_files_text(std::string_view type, std::size_t shown, std::uint64_t of_type, std::size_t held);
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

// A file row from its left edge: rank, name, folder, bar, size. The name and the
// folder share what the others leave: the name has FILE_NAME_WIDTH of it first
// (in a narrow row the folder gives way first, then the name), and past twice
// that they share it evenly.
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
// The name and the bar share what the others leave evenly until the name is
// TYPE_NAME_WIDTH wide; the bar takes the rest. In a narrow row the name gives
// way, and the bar keeps its minimum.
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
