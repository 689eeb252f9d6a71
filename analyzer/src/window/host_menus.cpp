#include "window/host.hpp"

namespace bc::window {

std::optional<Command> ImGuiHost::item_menu(const ItemMenuInputs&) { return std::nullopt; }

std::optional<Command> ImGuiHost::delete_dialog(const DeleteDialogInputs&) { return std::nullopt; }

}  // namespace bc::window
