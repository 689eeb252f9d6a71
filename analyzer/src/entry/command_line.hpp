#pragma once
// The Windows command line is one string; the program splits it itself, the way
// the Microsoft C runtime does, so that what it sees matches what a C program sees.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

// Arguments of a command line, the program path first. The program path ends at
// the first blank or tab outside quotes, its quotes only toggle quoting and its
// backslashes are literal. The other arguments follow the runtime's rules for
// quotes and backslashes. An empty line gives one argument: running_program().
std::vector<std::u16string> split_command_line(std::u16string_view line,
                                               const std::function<std::u16string()>& running_program);

}  // namespace bc
