#pragma once
// Windows passes a program one command-line string; this builds the text that the
// C runtime's splitter turns back into exactly the given argument.
#include <string>
#include <string_view>

namespace bc::platform {

// The argument as is when it is not empty and holds no blank, tab or double quote.
// Otherwise: in double quotes when it holds a blank or tab or is empty; a double
// quote inside becomes \" with the backslashes before it doubled, and trailing
// backslashes are doubled when the closing quote follows them.
std::u16string quote_windows_argument(std::u16string_view arg);

}  // namespace bc::platform
