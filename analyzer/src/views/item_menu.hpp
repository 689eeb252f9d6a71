#pragma once
// An entry's menu, opened by a right click on it.
#include <optional>

#include "app/command.hpp"
#include "app/panel_types.hpp"

namespace bc {

// Drawn every frame the menu is open: it pops up at the mouse in the first one.
// Hands back the chosen item's command, or CloseItemMenu once the menu was
// closed by a click outside it or by Escape.
std::optional<Command> draw_item_menu(const ItemMenuInputs& inputs);

}  // namespace bc
