#pragma once
#include <optional>
#include <string>

namespace bc {

// Opens the window and runs it until the user closes it. Returns the toolkit's
// error text when the window or its OpenGL context cannot be made or the loop fails.
std::optional<std::string> run_window();

}  // namespace bc
