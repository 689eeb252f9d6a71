#pragma once
#include <string_view>

namespace bc {

// The one place a top-level failure becomes visible: "<kind> error: <text>" as one
// line on standard error, if the process has one. Gives the exit code, 1.
int report_failure(std::string_view kind, std::string_view text);

}  // namespace bc
