#pragma once
// The confirmation before an entry is removed: a modal window over the others.
#include <optional>

#include "app/command.hpp"
#include "app/panel_types.hpp"

namespace bc {

// Drawn every frame the confirmation is open. Cancelling is the default: Enter
// and Escape cancel at every step, and only a click on the step's own button
// confirms.
std::optional<Command> draw_delete_dialog(const DeleteDialogInputs& inputs);

}  // namespace bc
