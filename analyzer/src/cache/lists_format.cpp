// The text of the lists file, both ways.
#include <algorithm>
#include <array>

#include "cache/lists_file.hpp"
#include "cache/utf8_text.hpp"
#include "platform/utf8.hpp"

namespace bc {
namespace {

constexpr std::string_view HEADER = "# Brindlecrest lists v1";
constexpr std::string_view FILES_COMMENT =
    "# largest files: F<TAB>path under the drive<TAB>size; a longer path: P<TAB>its start, ..., L<TAB>its "
    "end<TAB>size";
constexpr std::string_view TYPES_COMMENT = "# file types: T<TAB>type<TAB>files<TAB>bytes";
constexpr std::string_view KEY_SEPARATOR = " = ";

// The extensions a scan shows and the two buckets.
constexpr std::size_t MAX_TYPE_LINES = MAX_FILE_TYPES + 2;
constexpr std::size_t LONGEST_TYPE_LINE = 2 + 32 + 1 + 20 + 1 + 20 + 1;
// Kept free while the files are written, so that every type fits after them.
constexpr std::size_t TYPES_ROOM = TYPES_COMMENT.size() + 1 + MAX_TYPE_LINES * LONGEST_TYPE_LINE;
// The lines before the files at their longest: the drive may be as long as any path.
constexpr std::size_t LONGEST_HEAD = HEADER.size() + 1 + std::string_view("saved_unix = ").size() + 20 + 1 +
                                     std::string_view("drive = ").size() + MAX_PATH_TEXT + 1 +
                                     std::string_view("floor = ").size() + 20 + 1 +
                                     std::string_view("types_outdated = 1").size() + 1 + FILES_COMMENT.size() + 1;
constexpr std::size_t LONGEST_FILE_LINE = 2 + LISTS_LINE_PATH_TEXT + 1 + 20 + 1;
static_assert(LONGEST_HEAD + LARGEST_FILES * LONGEST_FILE_LINE + TYPES_ROOM <= LISTS_MAX_BYTES,
              "only paths longer than a line can make the writer leave files out");

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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
  if (!text || text->empty()) return std::nullopt;
  if (text->find_first_of("\t\n\r") != std::string::npos || !steps_are_plain(path.native())) return std::nullopt;
  return text;
}

// One F line, or for a path longer than a line P lines of its start and an L
// line of its end, each cut before a character's first byte.
void append_file_lines(std::string& out, std::string_view path, std::uint64_t size) {
  const bool spread = path.size() > LISTS_LINE_PATH_TEXT;
  while (path.size() > LISTS_LINE_PATH_TEXT) {
    std::size_t cut = LISTS_LINE_PATH_TEXT;
    while (cut > 1 && is_continuation(path[cut])) --cut;
    out += "P\t";
    out += path.substr(0, cut);
    out += '\n';
    path.remove_prefix(cut);
  }
  out += spread ? "L\t" : "F\t";
  out += path;
  out += '\t';
  out += std::to_string(size);
  out += '\n';
}

// A type's name as a scan gives it: a bucket, or an extension the file name x.<name> has.
bool is_type_name(std::string_view name) {
  if (name == NO_EXTENSION || name == OTHER_TYPES) return true;
  std::string scratch;
  return type_of(NativeStringView(path_from_utf8("x." + std::string(name)).native()), scratch) == name;
}

bool is_entry_line(std::string_view line) {
  return line.size() >= 2 && line[1] == '\t' && std::string_view("FPLT").find(line[0]) != std::string_view::npos;
}

// The end of a path begun on P lines (begun empty for one on its own line).
std::optional<LargeFile> read_file_line(std::string_view begun, std::string_view line) {
  const auto fields = fields_of<2>(line);
  if (!fields || (*fields)[0].size() > LISTS_LINE_PATH_TEXT) return std::nullopt;
  const auto size = parse_u64((*fields)[1]);
  std::string text;
  text.reserve(begun.size() + (*fields)[0].size());
  text += begun;
  text += (*fields)[0];
  Path path = path_from_utf8(text);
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

struct Split {
  std::string_view head;  // the key lines, up to the first file or type
  std::string_view body;
};

Split split_head(std::string_view text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    std::string_view after = rest;
    if (is_entry_line(take_line(after))) break;
    rest = after;
  }
  return {text.substr(0, text.size() - rest.size()), rest};
}

struct Head {
  ListsOwner owner;
  // Unset in files written before the floor was kept.
  std::optional<std::uint64_t> floor;
  bool types_outdated = false;
};

// The head as valid UTF-8 holds it; none when it is not.
std::optional<Head> read_head(std::string_view head) {
  if (!is_valid_utf8(head)) return std::nullopt;
  Head read;
  ListsOwner& owner = read.owner;
  while (!head.empty()) {
    const std::string_view line = take_line(head);
    const std::size_t eq = line.find(KEY_SEPARATOR);
    if (line.starts_with('#') || eq == std::string_view::npos) continue;
    const std::string_view key = trim_white_space(line.substr(0, eq));
    const std::string_view value = trim_white_space(line.substr(eq + KEY_SEPARATOR.size()));
    if (key == "saved_unix") owner.saved_unix = parse_u64(value).value_or(0);
    if (key == "drive" && is_drive_value(value)) owner.drive = std::string(value);
    if (key == "floor") read.floor = parse_u64(value);
    if (key == "types_outdated") read.types_outdated = value == "1";
  }
  return read;
}

// The files and types, as far as the writer writes them: lines after those are
// not the writer's and are not read.
std::optional<DriveLists> read_body(std::string_view body, const Head& head) {
  if (!is_valid_utf8(body)) return std::nullopt;
  std::vector<LargeFile> largest;
  FileTypes types;
  std::size_t file_lines = 0;
  std::size_t type_lines = 0;
  std::string begun;  // the P lines of a path not ended yet
  bool begun_whole = true;
  while (!body.empty() && type_lines < MAX_TYPE_LINES) {
    const std::string_view line = take_line(body);
    if (line.starts_with("T\t")) {
      ++type_lines;
      if (auto type = read_type_line(line.substr(2))) types.add_type(type->name, type->totals);
    } else if (file_lines == LARGEST_FILES) {
      continue;
    } else if (line.starts_with("P\t")) {
      const std::string_view part = line.substr(2);
      if (part.empty() || part.size() > LISTS_LINE_PATH_TEXT) begun_whole = false;
      if (begun_whole) begun += part;
      continue;
    } else if (line.starts_with("F\t") || line.starts_with("L\t")) {
      ++file_lines;
      // A path begun on P lines ends on an L line alone.
      const bool ends_begun = line.front() == 'L';
      if (ends_begun == !begun.empty() && begun_whole) {
        if (auto file = read_file_line(begun, line.substr(2))) largest.push_back(std::move(*file));
      }
    }
    begun.clear();
    begun_whole = true;
  }
  std::sort(largest.begin(), largest.end(), ranks_before);
  // Without a floor of its own, the file was written with a whole-drive scan's list.
  const std::uint64_t floor = head.floor.value_or(floor_of(largest));
  return DriveLists{
      .largest = std::move(largest), .types = types.sorted(), .floor = floor, .types_outdated = head.types_outdated};
}

}  // namespace

std::optional<std::string> format_lists(const Path& drive_path, std::uint64_t saved_unix, const DriveLists& lists) {
  const std::optional<std::string> drive = drive_text(drive_path);
  if (!drive) return std::nullopt;
  std::string out;
  out.reserve(256 + lists.largest.size() * 96 + lists.types.size() * 48);
  out += HEADER;
  out += "\nsaved_unix = " + std::to_string(saved_unix) + "\ndrive = " + *drive +
         "\nfloor = " + std::to_string(lists.floor) + '\n';
  if (lists.types_outdated) out += "types_outdated = 1\n";
  out += FILES_COMMENT;
  out += '\n';
  std::size_t written = 0;
  std::string lines;
  for (const LargeFile& file : lists.largest) {
    if (written == LARGEST_FILES) break;
    const std::optional<std::string> path = file_path_text(file.path);
    if (!path) continue;
    lines.clear();
    append_file_lines(lines, *path, file.size);
    // Leaving this one out and going on would list a smaller file in its place.
    if (out.size() + lines.size() + TYPES_ROOM > LISTS_MAX_BYTES) break;
    out += lines;
    ++written;
  }
  out += TYPES_COMMENT;
  out += '\n';
  written = 0;
  for (const FileType& type : lists.types) {
    if (written == MAX_TYPE_LINES) break;
    if (!is_type_name(type.name)) continue;
    out +=
        "T\t" + type.name + '\t' + std::to_string(type.totals.files) + '\t' + std::to_string(type.totals.bytes) + '\n';
    ++written;
  }
  return out;
}

std::optional<CachedLists> parse_lists(std::string_view text) {
  const Split split = split_head(text);
  std::optional<Head> head = read_head(split.head);
  if (!head) return std::nullopt;
  std::optional<DriveLists> lists = read_body(split.body, *head);
  if (!lists) return std::nullopt;
  return CachedLists{head->owner.saved_unix, std::move(head->owner.drive), std::move(*lists)};
}

std::optional<DriveLists> parse_lists_of(std::string_view text, const ListsOwner& owner) {
  const Split split = split_head(text);
  const std::optional<Head> head = read_head(split.head);
  if (!head || head->owner.drive != owner.drive || head->owner.saved_unix != owner.saved_unix) return std::nullopt;
  return read_body(split.body, *head);
}

}  // namespace bc
