#pragma once
#include <span>
#include <string>

namespace bc {

enum class RunMode { Window, Service };

// Service when an argument after the program path is exactly "--service" (case,
// length and every unit matter); window otherwise. Other arguments are ignored.
// Windows arguments are UTF-16 units, POSIX ones bytes; text that is not valid
// Unicode never equals the switch.
RunMode choose_run_mode(std::span<const std::u16string> args);
RunMode choose_run_mode(std::span<const std::string> args);

}  // namespace bc
