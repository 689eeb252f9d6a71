// The text of the cache file, both ways.
#include <algorithm>
#include <string>

#include "cache/cache_file.hpp"
#include "cache/utf8_text.hpp"
#include "platform/utf8.hpp"

namespace bc {

namespace {

constexpr bool WINDOWS_PATHS = Path::preferred_separator == '\\';

constexpr std::string_view HEADER = "# Brindlecrest config v1";
constexpr std::string_view CHILDREN_COMMENT = "# children: path<TAB>size<TAB>D|F";
constexpr std::string_view KEY_SEPARATOR = " = ";
constexpr std::string_view KEYS[] = {"saved_unix", "drive", "disk_total", "disk_free",
                                     "files",      "dirs",  "scan_ms",    "counts_outdated"};

// The six number keys at their widest (scan_ms: 39 digits), the drive at its
// longest and the flag.
constexpr std::size_t LONGEST_KEY_LINES = 6 * (std::string_view("disk_total").size() + KEY_SEPARATOR.size() + 39 + 1) +
                                          std::string_view("drive").size() + KEY_SEPARATOR.size() + MAX_PATH_TEXT + 1 +
                                          std::string_view("counts_outdated").size() + KEY_SEPARATOR.size() + 1 + 1;
// A path, a tab, 20 digits, a tab, the kind and the line feed.
constexpr std::size_t LONGEST_CHILD_LINE = MAX_PATH_TEXT + 1 + 20 + 1 + 1 + 1;
static_assert(HEADER.size() + 1 + LONGEST_KEY_LINES + CHILDREN_COMMENT.size() + 1 + MAX_CHILDREN * LONGEST_CHILD_LINE <=
                  CACHE_MAX_BYTES,
              "every file the writer makes must be readable");

bool holds_line_break(std::string_view text) { return text.find_first_of("\n\r") != std::string_view::npos; }

void key_line(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += KEY_SEPARATOR;
  out += value;
  out += '\n';
}

std::uint64_t number_or_zero(std::string_view text) { return parse_u64(text).value_or(0); }

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// Split at the first " = " and trimmed, when what stands before it is one of the
// seven keys. Any other line with " = " may still be a child: paths can hold it.
std::optional<KeyLine> key_line_of(std::string_view line) {
  const std::size_t eq = line.find(KEY_SEPARATOR);
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view key = trim_white_space(line.substr(0, eq));
  for (std::string_view known : KEYS) {
    if (key == known) return KeyLine{key, trim_white_space(line.substr(eq + KEY_SEPARATOR.size()))};
  }
  return std::nullopt;
}

void read_key(CachedScan& cached, std::string_view key, std::string_view value) {
  if (key == "saved_unix") {
    cached.saved_unix = number_or_zero(value);
  } else if (key == "drive") {
    // A damaged line leaves the drive as it was.
    if (is_drive_value(value)) cached.drive = std::string(value);
  } else if (key == "disk_total") {
    cached.figures.disk_total = number_or_zero(value);
  } else if (key == "disk_free") {
    cached.figures.disk_free = number_or_zero(value);
  } else if (key == "files") {
    cached.figures.files = number_or_zero(value);
  } else if (key == "dirs") {
    cached.figures.dirs = number_or_zero(value);
  } else if (key == "scan_ms") {
    cached.figures.scan_ms = parse_u128(value).value_or(U128{});
  } else if (key == "counts_outdated") {
    cached.figures.counts_outdated = value == "1";
  }
}

// path<TAB>size<TAB>kind, exactly three fields; none otherwise.
std::optional<TreeNode> read_child(std::string_view line) {
  std::string_view fields[3];
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (count == 3) return std::nullopt;
    fields[count++] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (count != 3 || fields[0].size() > MAX_PATH_TEXT) return std::nullopt;
  TreeNode node;
  node.path = path_from_utf8(fields[0]);
  const auto final = final_component(node.path);
  node.name = final ? display_text(NativeStringView(*final)) : std::string(fields[0]);
  node.size = number_or_zero(fields[1]);
  node.is_dir = fields[2] == "D";
  return node;
}

// The drive and one plain name. Anything else a file names (a path every system
// call cuts short at a NUL, a step up, another drive) is no entry the scan listed
// there, and acting on it would reach another. Without a drive nothing is a child.
bool is_child_of(const Path& drive, const Path& path) {
  if (drive.empty()) return false;
  const auto steps = steps_below(drive, path);
  return steps && steps->size() == 1;
}

// A child's path text, when its line reads back as the same child. Names that
// are not Unicode text have no text that names them; POSIX names may hold line
// breaks and tabs (Windows names cannot), which would split the line or forge
// others; only a relative path could pass for a comment or a key line.
std::optional<std::string> child_path_text(const Path& drive, const Path& path) {
  if (!is_child_of(drive, path)) return std::nullopt;
  std::optional<std::string> text = exact_text(path);
  if (!text || text->size() > MAX_PATH_TEXT || text->find_first_of("\t\n\r") != std::string::npos) {
    return std::nullopt;
  }
  if ((!text->empty() && text->front() == '#') || key_line_of(*text)) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> drive_text(const Path& drive) {
  std::optional<std::string> text = exact_text(drive);
  if (!text || holds_line_break(*text) || !is_drive_value(*text)) return std::nullopt;
  // The reader trims the value.
  if (trim_white_space(*text) != *text) return std::nullopt;
  return text;
}

bool is_drive_value(std::string_view value) {
  return value.size() <= MAX_PATH_TEXT && std::none_of(value.begin(), value.end(), [](char c) {
           return c == '\0' || (WINDOWS_PATHS && c > 0 && c < 0x20);
         });
}

std::optional<std::uint64_t> parse_u64(std::string_view text) {
  const auto wide = parse_u128(text);
  if (!wide || wide->hi != 0) return std::nullopt;
  return wide->lo;
}

std::optional<std::string> format_cache(const Path& drive_path, const ScanFigures& figures, std::uint64_t saved_unix,
                                        const TreeNode& root) {
  const std::optional<std::string> drive = drive_text(drive_path);
  if (!drive) return std::nullopt;
  std::string out;
  out.reserve(512 + std::min(root.children.size(), MAX_CHILDREN) * 64);
  out += HEADER;
  out += '\n';
  key_line(out, "saved_unix", std::to_string(saved_unix));
  key_line(out, "drive", *drive);
  key_line(out, "disk_total", std::to_string(figures.disk_total));
  key_line(out, "disk_free", std::to_string(figures.disk_free));
  key_line(out, "files", std::to_string(figures.files));
  key_line(out, "dirs", std::to_string(figures.dirs));
  key_line(out, "scan_ms", to_string(figures.scan_ms));
  if (figures.counts_outdated) key_line(out, "counts_outdated", "1");
  out += CHILDREN_COMMENT;
  out += '\n';
  std::size_t written = 0;
  for (const TreeNode& child : root.children) {
    if (written == MAX_CHILDREN) break;
    const std::optional<std::string> path = child_path_text(drive_path, child.path);
    if (!path) continue;
    out += *path;
    out += '\t';
    out += std::to_string(child.size);
    out += '\t';
    out += child.is_dir ? 'D' : 'F';
    out += '\n';
    ++written;
  }
  return out;
}

std::optional<CachedScan> parse_cache(std::string_view text) {
  if (!is_valid_utf8(text)) return std::nullopt;
  CachedScan cached;
  // The key lines first: a child is judged by the drive, whose line may follow it.
  for (std::string_view rest = text; !rest.empty();) {
    const std::string_view line = take_line(rest);
    if (line.empty() || line.front() == '#') continue;
    if (const std::optional<KeyLine> key = key_line_of(line)) read_key(cached, key->key, key->value);
  }
  const Path drive = path_from_utf8(cached.drive);
  // No node ever has more: further child lines are not read at all.
  for (std::string_view rest = text; !rest.empty() && cached.children.size() < MAX_CHILDREN;) {
    const std::string_view line = take_line(rest);
    if (line.empty() || line.front() == '#' || key_line_of(line)) continue;
    if (auto child = read_child(line); child && is_child_of(drive, child->path)) {
      cached.children.push_back(std::move(*child));
    }
  }
  return cached;
}

bool is_fresh(const CachedScan& cached, std::uint64_t now) {
  if (cached.drive.empty()) return false;
  // A clock that once ran ahead, or a file from another machine, must not pin a tree until that date.
  if (cached.saved_unix > now) return cached.saved_unix - now <= CACHE_MAX_AGE;
  return now - cached.saved_unix <= CACHE_MAX_AGE;
}

}  // namespace bc
