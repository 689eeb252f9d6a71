#pragma once
// The toolbar: drive chooser, rescan, view buttons and About.
#include <optional>

#include "app/command.hpp"
#include "app/panel_types.hpp"

namespace bc {

// Rescan, drive chooser, view buttons, help, and the disk line. Hands back what
// a click asked for; the controls right of the clicked one already show what
// carrying it out leaves.
std::optional<Command> draw_toolbar(const ToolbarInputs& inputs);

}  // namespace bc
