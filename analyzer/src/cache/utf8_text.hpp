#pragma once
// UTF-8 checks the cache reader needs.
#include <string_view>

namespace bc {

// Well-formed UTF-8 as a whole: no overlong forms, no surrogates, nothing past U+10FFFF.
bool is_valid_utf8(std::string_view text);

// text without leading and trailing Unicode white space; text must be valid UTF-8.
std::string_view trim_white_space(std::string_view text);

}  // namespace bc
