#pragma once
// The window's keys, read from the toolkit and turned into one command a frame.
#include <optional>

#include "app/command.hpp"

namespace bc::window {

// Native indices into the toolkit's key table (io.KeysDown) of the keys that
// Dear ImGui 1.86 names no ImGuiKey_ for; each window back end fills in its own.
// -1: the key is not read.
// Ctrl with 1 to 5 picks the views in the toolbar's order.
inline constexpr int VIEW_KEYS = 5;

struct KeyCodes {
  int f5 = -1;
  int digit[VIEW_KEYS] = {-1, -1, -1, -1, -1};   // 1 to 5 of the main rows
  int keypad[VIEW_KEYS] = {-1, -1, -1, -1, -1};  // 1 to 5 of the number pad
};

// The command of the keys pressed in this frame. Up and Down, Left and Right
// repeat while held; the others act once per press. None while a drop-down list
// is open: it has the keys then, and Escape closes it.
std::optional<Command> read_key_command(const KeyCodes& codes);

// Commands that move the current row, which the tree then scrolls into view.
bool moves_current(const Command& command);

}  // namespace bc::window
