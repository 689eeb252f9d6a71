#pragma once
#include <string>
#include <string_view>

namespace bc::platform {

// "file://" followed by the path's bytes, every byte except unreserved characters
// and "/" percent-encoded. Commas are encoded too: dbus-send splits array items on them.
std::string file_uri(std::string_view path_bytes);

}  // namespace bc::platform
