#pragma once
// The text of a Win32 error code, for the one failure line the program may write.
#include <string>

namespace bc::platform {

// The system's own text for code followed by the code, on one line:
// "Access denied. (error 5)". Code 0 means the call failed without setting a
// reason, which the system's text would call success; it is said as it is.
std::string system_error_text(unsigned long code);

}  // namespace bc::platform
