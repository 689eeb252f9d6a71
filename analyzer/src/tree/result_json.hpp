#pragma once
// A scan's figures as one JSON object, for command-line tools and scripts.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tree/tree.hpp"

namespace bc {

// Appends text as a JSON string: quotes, backslashes and control characters
// escaped, and each maximal ill-formed UTF-8 subpart shown as U+FFFD, as the
// program shows names.
void append_json_string(std::string& out, std::string_view text);

// {"files": N, "dirs": N, "total_size": N, "children": [["name", size, is_dir], ...]}
// with the children in the result's order (largest first). With top, two more
// members: "largest": [["a/b/c.iso", size], ...], at most top of the largest
// files with their paths under the root joined by "/", and "types":
// [["iso", files, bytes], ...], largest bytes first.
std::string scan_result_json(const ScanResult& result, std::optional<std::size_t> top = std::nullopt);

}  // namespace bc
