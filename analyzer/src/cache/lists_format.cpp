// The text of the lists file, both ways.
#include "cache/lists_file.hpp"

#include <algorithm>
#include <array>

#include "cache/utf8_text.hpp"
#include "platform/utf8.hpp"

namespace bc {
namespace {

constexpr std::string_view HEADER = "# Brindlecrest lists v1";
constexpr std::string_view FILES_COMMENT = "# largest files: F<TAB>path under the drive<TAB>size";
constexpr std::string_view TYPES_COMMENT = "# file types: T<TAB>type<TAB>files<TAB>bytes";
constexpr std::string_view KEY_SEPARATOR = " = ";

// The two key lines at their longest, every file and every type line at theirs.
constexpr std::size_t LONGEST_FILE_LINE = 2 + LISTS_MAX_PATH_TEXT + 1 + 20 + 1;
constexpr std::size_t LONGEST_TYPE_LINE = 2 + 32 + 1 + 20 + 1 + 20 + 1;
static_assert(HEADER.size() + FILES_COMMENT.size() + TYPES_COMMENT.size() + 3 + 64 + 16 + MAX_PATH_TEXT +
                      LARGEST_FILES * LONGEST_FILE_LINE + (MAX_FILE_TYPES + 2) * LONGEST_TYPE_LINE <=
                  LISTS_MAX_BYTES,
              "every file the writer makes must be readable");

// Splits a line at its tabs into exactly N fields.
template <std::size_t N>
std::optional<std::array<std::string_view, N>> fields_of(std::string_view line) {
  std::array<std::string_view, N> fields;
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t tab = line.find('\t');
    if ((tab == std::string_view::npos) != (i + 1 == N)) return std::nullopt;
    fields[i] = line.substr(0, tab);
    line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
  }
  return fields;
}

// Each step one plain name: no root, no step up, in place or empty, and no NUL,
// which every system call would end the path at. It stays under the drive.
bool steps_are_plain(NativeStringView path) {
  for (;;) {
    std::size_t end = 0;
    while (end < path.size() && !is_separator(path[end])) ++end;
    if (!is_plain_name(path.substr(0, end))) return false;
    if (end == path.size()) return true;
    path.remove_prefix(end + 1);
  }
}

std::optional<std::string> file_path_text(const Path& path) {
  std::optional<std::string> text = exact_text(path);
  if (!text || text->empty() || text->size() > LISTS_MAX_PATH_TEXT) return std::nullopt;
  if (text->find_first_of("\t\n\r") != std::string::npos || !steps_are_plain(path.native())) return std::nullopt;
  return text;
}

// A type's name as a scan gives it: a bucket, or an extension the file name x.<name> has.
bool is_type_name(std::string_view name) {
  if (name == NO_EXTENSION || name == OTHER_TYPES) return true;
  std::string scratch;
  return type_of(NativeStringView(path_from_utf8("x." + std::string(name)).native()), scratch) == name;
}

std::optional<LargeFile> read_file_line(std::string_view line) {
  const auto fields = fields_of<2>(line);
  if (!fields || (*fields)[0].size() > LISTS_MAX_PATH_TEXT) return std::nullopt;
  const auto size = parse_u64((*fields)[1]);
  Path path = path_from_utf8((*fields)[0]);
  if (!size || !steps_are_plain(path.native())) return std::nullopt;
  return LargeFile{std::move(path), *size};
}

std::optional<FileType> read_type_line(std::string_view line) {
  const auto fields = fields_of<3>(line);
  if (!fields || !is_type_name((*fields)[0])) return std::nullopt;
  const auto files = parse_u64((*fields)[1]);
  const auto bytes = parse_u64((*fields)[2]);
  if (!files || !bytes) return std::nullopt;
  return FileType{std::string((*fields)[0]), TypeTotals{*files, *bytes}};
}

}  // namespace

std::optional<std::string> format_lists(const Path& drive_path, std::uint64_t saved_unix, const DriveLists& lists) {
  const std::optional<std::string> drive = drive_text(drive_path);
  if (!drive) return std::nullopt;
  std::string out;
  out.reserve(256 + lists.largest.size() * 96 + lists.types.size() * 48);
  out += HEADER;
  out += "\nsaved_unix = " + std::to_string(saved_unix) + "\ndrive = " + *drive + '\n';
  out += FILES_COMMENT;
  out += '\n';
  std::size_t written = 0;
  for (const LargeFile& file : lists.largest) {
    if (written == LARGEST_FILES) break;
    const std::optional<std::string> path = file_path_text(file.path);
    if (!path) continue;
    out += "F\t" + *path + '\t' + std::to_string(file.size) + '\n';
    ++written;
  }
  out += TYPES_COMMENT;
  out += '\n';
  for (const FileType& type : lists.types) {
    if (!is_type_name(type.name)) continue;
    out +=
        "T\t" + type.name + '\t' + std::to_string(type.totals.files) + '\t' + std::to_string(type.totals.bytes) + '\n';
  }
  return out;
}

std::optional<CachedLists> parse_lists(std::string_view text) {
  if (!is_valid_utf8(text)) return std::nullopt;
  CachedLists cached;
  LargestFiles largest;
  FileTypes types;
  while (!text.empty()) {
    const std::string_view line = take_line(text);
    if (line.starts_with("F\t")) {
      if (auto file = read_file_line(line.substr(2)); file && largest.may_enter(file->size)) {
        largest.offer(std::move(*file));
      }
    } else if (line.starts_with("T\t")) {
      if (auto type = read_type_line(line.substr(2))) types.add_type(type->name, type->totals);
    } else if (const std::size_t eq = line.find(KEY_SEPARATOR); eq != std::string_view::npos) {
      const std::string_view key = trim_white_space(line.substr(0, eq));
      const std::string_view value = trim_white_space(line.substr(eq + KEY_SEPARATOR.size()));
      if (key == "saved_unix") cached.saved_unix = parse_u64(value).value_or(0);
      if (key == "drive" && is_drive_value(value)) cached.drive = std::string(value);
    }
  }
  cached.lists.largest = largest.take_sorted();
  cached.lists.types = types.sorted();
  return cached;
}

}  // namespace bc
