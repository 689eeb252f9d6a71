/*
 * Builds the JSON text by appending to one string, with no document tree in between.
 * scan_result_json writes the totals and children and, when top is given, passes the same string
 * on to append_lists. Names and paths go through append_json_string, which adds the surrounding
 * quotes itself.
 */
#include "tree/result_json.hpp"

#include <algorithm>

#include "platform/utf8.hpp"

namespace bc {

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
  while (!text.empty()) {
    const Utf8Step step = decode_utf8(text);
    const char32_t c = step.code_point;
    // An invalid step adds one U+FFFD for all the bytes it covers; step.length below then skips
    // them together.
    if (!step.valid) {
      append_utf8(out, REPLACEMENT_CHARACTER);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += HEX[c >> 4];
      out += HEX[c & 0xF];
    } else {
      out.append(text.substr(0, step.length));
    }
    text.remove_prefix(step.length);
  }
  out += '"';
}

namespace {

// The path's components joined by "/", whatever the system's separator; names
// as they are, but for names that are no text at all.
std::string slash_joined(const Path& path) {
  std::string out;
  for (const Path& step : path) {
    // The test on out keeps a separator from being put before the first component.
    if (!out.empty()) out += '/';
    out += exact_text(step).value_or(display_text(step));
  }
  return out;
}

// Continues an object that already has members, hence the leading comma; the caller writes the
// closing brace. top limits the files alone, and the types are written in full.
void append_lists(std::string& out, const DriveLists& lists, std::size_t top) {
  out += ", \"largest\": [";
  for (std::size_t i = 0; i < std::min(top, lists.largest.size()); ++i) {
    if (i) out += ", ";
    out += '[';
    append_json_string(out, slash_joined(lists.largest[i].path));
    out += ", " + std::to_string(lists.largest[i].size) + ']';
  }
  out += "], \"types\": [";
  for (std::size_t i = 0; i < lists.types.size(); ++i) {
    const FileType& type = lists.types[i];
    if (i) out += ", ";
    out += '[';
    append_json_string(out, type.name);
    out += ", " + std::to_string(type.totals.files) + ", " + std::to_string(type.totals.bytes) + ']';
  }
  out += ']';
}

}  // namespace

std::string scan_result_json(const ScanResult& result, std::optional<std::size_t> top) {
  std::string out = "{\"files\": " + std::to_string(result.files) + ", \"dirs\": " + std::to_string(result.dirs) +
                    ", \"total_size\": " + std::to_string(result.total_size) + ", \"children\": [";
  for (std::size_t i = 0; i < result.children.size(); ++i) {
    const ScanEntry& child = result.children[i];
    if (i) out += ", ";
    out += '[';
    append_json_string(out, child.name);
    out += ", " + std::to_string(child.size) + (child.is_dir ? ", true]" : ", false]");
  }
  out += ']';
  // Presence decides, not the value: a top of 0 still adds both members, with "largest" empty.
  if (top) append_lists(out, result.lists, *top);
  out += '}';
  return out;
}

}  // namespace bc
