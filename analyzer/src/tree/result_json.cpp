#include "tree/result_json.hpp"

#include "platform/utf8.hpp"

namespace bc {

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
  while (!text.empty()) {
    const Utf8Step step = decode_utf8(text);
    const char32_t c = step.code_point;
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

std::string scan_result_json(const ScanResult& result) {
  std::string out = "{\"files\": " + std::to_string(result.files) + ", \"dirs\": " + std::to_string(result.dirs) +
                    ", \"total_size\": " + std::to_string(result.total_size) + ", \"children\": [";
  for (std::size_t i = 0; i < result.children.size(); ++i) {
    const ScanEntry& child = result.children[i];
    if (i) out += ", ";
    out += '[';
    append_json_string(out, child.name);
    out += ", " + std::to_string(child.size) + (child.is_dir ? ", true]" : ", false]");
  }
  out += "]}";
  return out;
}

}  // namespace bc
