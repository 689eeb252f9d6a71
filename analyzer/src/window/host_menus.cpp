/*
 * Passes the frame host's item menu and delete dialog on to their views and returns the command
 * each yields.
 */
#include "views/delete_dialog.hpp"
#include "views/item_menu.hpp"
#include "window/host.hpp"

namespace bc::window {

std::optional<Command> ImGuiHost::item_menu(const ItemMenuInputs& inputs) { return draw_item_menu(inputs); }

std::optional<Command> ImGuiHost::delete_dialog(const DeleteDialogInputs& inputs) { return draw_delete_dialog(inputs); }

}  // namespace bc::window
