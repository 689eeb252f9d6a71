#pragma once
// A scan's figures as one JSON object, for command-line tools and scripts.
#include <string>
#include <string_view>

#include "tree/tree.hpp"

namespace bc {

// Appends text as a JSON string: quotes, backslashes and control characters
// escaped, and each maximal ill-formed UTF-8 subpart shown as U+FFFD, as the
// program shows names.
void append_json_string(std::string& out, std::string_view text);

// {"files": N, "dirs": N, "total_size": N, "children": [["name", size, is_dir], ...]}
// with the children in the result's order (largest first).
std::string scan_result_json(const ScanResult& result);

}  // namespace bc
