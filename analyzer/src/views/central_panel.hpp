#pragma once
// The central panel: the current folder in the chosen view.
#include <optional>

#include "app/command.hpp"
#include "app/panel_types.hpp"

namespace bc {

// Draws into the current window; hands back what a click asked for: an entry
// shown in the file manager or its menu, or another state of the types view.
std::optional<Command> draw_central_panel(const CentralInputs& inputs);

}  // namespace bc
