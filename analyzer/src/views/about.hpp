#pragma once
// The About window.
#include <optional>

#include "app/command.hpp"

namespace bc {

// The About window; its button hands back the command that closes it.
std::optional<Command> draw_about_window();

}  // namespace bc
