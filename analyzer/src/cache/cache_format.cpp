// The text of the cache file, both ways.
#include <string>

#include "cache/cache_file.hpp"
#include "cache/utf8_text.hpp"
#include "platform/utf8.hpp"

namespace bc {

namespace {

constexpr std::string_view HEADER = "# Brindlecrest config v1";
constexpr std::string_view CHILDREN_COMMENT = "# children: path<TAB>size<TAB>D|F";
constexpr std::string_view KEY_SEPARATOR = " = ";

bool holds_line_break(std::string_view text) { return text.find_first_of("\n\r") != std::string_view::npos; }

void key_line(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += KEY_SEPARATOR;
  out += value;
  out += '\n';
}

std::uint64_t number_or_zero(std::string_view text) { return parse_u64(text).value_or(0); }

void read_key(CachedScan& cached, std::string_view key, std::string_view value) {
  if (key == "saved_unix") {
    cached.saved_unix = number_or_zero(value);
  } else if (key == "drive") {
    cached.drive = std::string(value);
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
  if (count != 3) return std::nullopt;
  TreeNode node;
  node.path = path_from_utf8(fields[0]);
  const auto final = final_component(node.path);
  node.name = final ? display_text(NativeStringView(*final)) : std::string(fields[0]);
  node.size = number_or_zero(fields[1]);
  node.is_dir = fields[2] == "D";
  return node;
}

}  // namespace

std::optional<std::uint64_t> parse_u64(std::string_view text) {
  const auto wide = parse_u128(text);
  if (!wide || wide->hi != 0) return std::nullopt;
  return wide->lo;
}

std::optional<std::string> format_cache(const Path& drive_path, const ScanFigures& figures, std::uint64_t saved_unix,
                                        const TreeNode& root) {
  const std::string drive = display_text(drive_path);
  if (holds_line_break(drive)) return std::nullopt;
  std::string out;
  out.reserve(512 + root.children.size() * 64);
  out += HEADER;
  out += '\n';
  key_line(out, "saved_unix", std::to_string(saved_unix));
  key_line(out, "drive", drive);
  key_line(out, "disk_total", std::to_string(figures.disk_total));
  key_line(out, "disk_free", std::to_string(figures.disk_free));
  key_line(out, "files", std::to_string(figures.files));
  key_line(out, "dirs", std::to_string(figures.dirs));
  key_line(out, "scan_ms", to_string(figures.scan_ms));
  out += CHILDREN_COMMENT;
  out += '\n';
  for (const TreeNode& child : root.children) {
    const std::string path = display_text(child.path);
    // Windows names cannot hold these; POSIX names can.
    if (path.find_first_of("\t\n\r") != std::string::npos) continue;
    out += path;
    out += '\t';
    out += std::to_string(child.size);
    out += '\t';
    out += child.is_dir ? 'D' : 'F';
    out += '\n';
  }
  return out;
}

std::optional<CachedScan> parse_cache(std::string_view text) {
  if (!is_valid_utf8(text)) return std::nullopt;
  CachedScan cached;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (lf == std::string_view::npos) {
      text = {};  // a last line without line feed keeps its carriage return
    } else {
      text.remove_prefix(lf + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    }
    if (line.empty() || line.front() == '#') continue;
    if (const std::size_t eq = line.find(KEY_SEPARATOR); eq != std::string_view::npos) {
      read_key(cached, trim_white_space(line.substr(0, eq)), trim_white_space(line.substr(eq + KEY_SEPARATOR.size())));
    } else if (auto child = read_child(line)) {
      cached.children.push_back(std::move(*child));
    }
  }
  return cached;
}

bool is_fresh(const CachedScan& cached, std::uint64_t now) {
  const std::uint64_t age = now > cached.saved_unix ? now - cached.saved_unix : 0;
  return !cached.drive.empty() && age <= CACHE_MAX_AGE;
}

}  // namespace bc
