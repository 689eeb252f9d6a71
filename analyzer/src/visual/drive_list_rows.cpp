#include "visual/drive_list_rows.hpp"

#include <algorithm>

#include "tree/file_types.hpp"
#include "visual/geometry.hpp"
#include "visual/plural.hpp"
#include "visual/rows.hpp"

namespace bc {

Path file_path(const Path& drive, const LargeFile& file) { return join(drive, file.path.native()); }

std::vector<std::size_t> files_under(std::span<const LargeFile> largest, const Path& drive, const Path& folder) {
  std::vector<std::size_t> places;
  // At the drive's root every file is inside: no path needs building.
  const bool all = path_equal(folder, drive);
  // Below the root, a file inside has the folder's name in its path: the text
  // search passes over most others without building their paths.
  const NativeString name = all ? NativeString() : final_component(folder).value_or(NativeString());
  for (std::size_t i = 0; i < largest.size(); ++i) {
    if (all || (largest[i].path.native().find(name) != NativeString::npos &&
                path_starts_with(file_path(drive, largest[i]), folder))) {
      places.push_back(i);
    }
  }
  return places;
}

namespace {

std::string_view file_type(const LargeFile& file, std::string& scratch) {
  const NativeStringView path = file.path.native();
  std::size_t start = path.size();
  while (start > 0 && !is_separator(path[start - 1])) --start;
  return type_of(path.substr(start), scratch);
}

}  // namespace

std::vector<std::size_t> files_of_type(std::span<const LargeFile> largest, std::string_view type) {
  std::vector<std::size_t> places;
  std::string scratch;
  for (std::size_t i = 0; i < largest.size(); ++i) {
    if (file_type(largest[i], scratch) == type) places.push_back(i);
  }
  return places;
}

bool has_file_of_type(std::span<const LargeFile> largest, std::string_view type) {
  std::string scratch;
  return std::any_of(largest.begin(), largest.end(),
                     [&](const LargeFile& file) { return file_type(file, scratch) == type; });
}

std::uint64_t type_file_count(std::span<const FileType> types, std::string_view type) {
  for (const FileType& known : types) {
    if (known.name == type) return known.totals.files;
  }
  return 0;
}

std::string files_here_text(std::size_t here, std::size_t of) {
  // After "из" the noun takes the genitive: из 1 (21) самого большого файла, из 1000 самых больших файлов.
  constexpr NounForms LARGEST = {"самого большого файла", "самых больших файлов", "самых больших файлов"};
  return "Здесь " + std::to_string(here) + " из " + counted(of, LARGEST) + " диска";
}

std::string type_label(std::string_view type) {
  if (type == NO_EXTENSION || type == OTHER_TYPES) return std::string(type);
  return "." + std::string(type);
}

std::string type_files_text(std::string_view type, std::size_t shown, std::uint64_t of_type, std::size_t held) {
  // After "среди" the noun takes the genitive: среди 1 (21) самого большого, среди 1000 самых больших.
  constexpr NounForms LARGEST = {"самого большого", "самых больших", "самых больших"};
  // The type's count may lag the list (a bucket full of types): never fewer than shown.
  const std::uint64_t all = std::max<std::uint64_t>(of_type, shown);
  return "Файлы " + type_label(type) + ": " + std::to_string(shown) + " из " + std::to_string(all) + " — среди " +
         counted(held, LARGEST);
}

std::uint64_t types_total(std::span<const FileType> types) {
  std::uint64_t total = 0;
  for (const FileType& type : types) {
    const std::uint64_t sum = total + type.totals.bytes;
    total = sum < total ? UINT64_MAX : sum;  // saturating, like the sums it adds up
  }
  return total;
}

FileRowLayout file_row_layout(float row_width, float spacing, float scale) {
  FileRowLayout row;
  row.rank_width = scaled(FILE_RANK_WIDTH, scale);
  const float bar = scaled(FILE_BAR_WIDTH, scale);
  const float size_room = scaled(LIST_SIZE_ROOM, scale);
  // What is left for the name and the folder after the fixed cells and the four gaps.
  const float free = std::max(row_width - row.rank_width - bar - size_room - 4.0f * spacing, 0.0f);
  row.name_width = std::min(free, std::max(scaled(FILE_NAME_WIDTH, scale), free / 2.0f));
  row.folder_width = free - row.name_width;
  row.name_x = row.rank_width + spacing;
  row.folder_x = row.name_x + row.name_width + spacing;
  row.bar_x = row.folder_x + row.folder_width + spacing;
  row.bar_width = bar;
  row.size_x = row.bar_x + row.bar_width + spacing;
  return row;
}

TypeRowLayout type_row_layout(float row_width, float spacing, float scale) {
  TypeRowLayout row;
  const float files = scaled(TYPE_FILES_WIDTH, scale);
  const float size_room = scaled(LIST_SIZE_ROOM, scale);
  const float percent_room = scaled(TYPE_PERCENT_ROOM, scale);
  const float min_bar = scaled(LIST_MIN_BAR_WIDTH, scale);
  row.name_x = scaled(SWATCH_SIZE, scale) + spacing;
  // What the name and the bar share after the fixed cells and the four gaps.
  const float shared = std::max(row_width - (row.name_x + files + size_room + percent_room + 4.0f * spacing), 0.0f);
  row.name_width =
      std::clamp(std::min(shared / 2.0f, scaled(TYPE_NAME_WIDTH, scale)), 0.0f, std::max(shared - min_bar, 0.0f));
  row.files_x = row.name_x + row.name_width + spacing;
  row.bar_x = row.files_x + files + spacing;
  row.bar_width = std::max(shared - row.name_width, min_bar);
  row.size_x = row.bar_x + row.bar_width + spacing;
  row.percent_x = row.size_x + size_room + spacing;
  return row;
}

}  // namespace bc
