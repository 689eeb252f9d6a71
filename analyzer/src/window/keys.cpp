/*
 * Maps the toolkit's key state to at most one command a frame by testing keys in a fixed order:
 * the first match wins, so Up beats Down when both are pressed. Native indices from the back end
 * and ImGui's named keys go through the same bounds check.
 */
#include "window/keys.hpp"

#include <imgui.h>

namespace bc::window {

namespace {

// An index of -1, a key not read, must not reach IsKeyPressed, which takes only indices inside the
// key table.
bool pressed(int index, bool repeat) {
  return index >= 0 && index < static_cast<int>(IM_ARRAYSIZE(ImGuiIO::KeysDown)) && ImGui::IsKeyPressed(index, repeat);
}

bool pressed_named(ImGuiKey key, bool repeat) { return pressed(ImGui::GetKeyIndex(key), repeat); }

}  // namespace

std::optional<Command> read_key_command(const KeyCodes& codes) {
  if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) return std::nullopt;
  const ImGuiIO& io = ImGui::GetIO();
  if (io.KeyAlt) return std::nullopt;
  // Tested before Ctrl, so F5 acts with Ctrl held too.
  if (pressed(codes.f5, false)) return io.KeyShift ? Command(RescanDrive{}) : Command(KeyCommand::Refresh);
  if (io.KeyCtrl) {
    constexpr ViewMode VIEWS[VIEW_KEYS] = {ViewMode::Tiles, ViewMode::Circles, ViewMode::List, ViewMode::Files,
                                           ViewMode::Types};
    for (int i = 0; i < VIEW_KEYS; ++i) {
      if (pressed(codes.digit[i], false) || pressed(codes.keypad[i], false)) return ShowView{VIEWS[i]};
    }
    // Ctrl with another key ends here: Ctrl+Delete must not count as a plain Delete.
    return std::nullopt;
  }
  if (pressed_named(ImGuiKey_UpArrow, true)) return KeyCommand::Up;
  if (pressed_named(ImGuiKey_DownArrow, true)) return KeyCommand::Down;
  if (pressed_named(ImGuiKey_RightArrow, true)) return KeyCommand::Expand;
  if (pressed_named(ImGuiKey_LeftArrow, true)) return KeyCommand::Collapse;
  if (pressed_named(ImGuiKey_Enter, false) || pressed_named(ImGuiKey_KeyPadEnter, false)) return KeyCommand::Open;
  if (pressed_named(ImGuiKey_Backspace, false)) return KeyCommand::UpLevel;
  if (pressed_named(ImGuiKey_Delete, false)) return KeyCommand::Delete;
  return std::nullopt;
}

bool moves_current(const Command& command) {
  // Null for ShowView and RescanDrive, which are no KeyCommand.
  const auto* key = std::get_if<KeyCommand>(&command);
  if (key == nullptr) return false;
  switch (*key) {
    case KeyCommand::Up:
    case KeyCommand::Down:
    case KeyCommand::Expand:
    case KeyCommand::Collapse:
    case KeyCommand::UpLevel:
      return true;
    default:
      return false;
  }
}

}  // namespace bc::window
