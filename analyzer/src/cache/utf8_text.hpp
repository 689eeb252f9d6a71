#pragma once
// Lines and key lines of the program's text files.
#include <string_view>

namespace bc {

// text without leading and trailing Unicode white space; text must be valid UTF-8.
std::string_view trim_white_space(std::string_view text);

// Takes the first line off text: without its line feed, and without a carriage
// return before it; a last line without line feed is kept whole.
std::string_view take_line(std::string_view& text);

}  // namespace bc
