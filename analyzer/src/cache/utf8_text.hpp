#pragma once
// The trimming of key lines in the cache file.
#include <string_view>

namespace bc {

// text without leading and trailing Unicode white space; text must be valid UTF-8.
std::string_view trim_white_space(std::string_view text);

}  // namespace bc
