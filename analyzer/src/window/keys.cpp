#include "window/keys.hpp"

#include <imgui.h>

namespace bc::window {

namespace {

bool pressed(int index, bool repeat) {
  return index >= 0 && index < static_cast<int>(IM_ARRAYSIZE(ImGuiIO::KeysDown)) && ImGui::IsKeyPressed(index, repeat);
}

bool pressed_named(ImGuiKey key, bool repeat) { return pressed(ImGui::GetKeyIndex(key), repeat); }

}  // namespace

std::optional<KeyCommand> read_key_command(const KeyCodes& codes) {
  if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) return std::nullopt;
  const ImGuiIO& io = ImGui::GetIO();
  if (io.KeyAlt) return std::nullopt;
  if (pressed(codes.f5, false)) return io.KeyShift ? KeyCommand::Rescan : KeyCommand::Refresh;
  if (io.KeyCtrl) {
    constexpr KeyCommand VIEWS[3] = {KeyCommand::ShowTiles, KeyCommand::ShowCircles, KeyCommand::ShowList};
    for (int i = 0; i < 3; ++i) {
      if (pressed(codes.digit[i], false) || pressed(codes.keypad[i], false)) return VIEWS[i];
    }
    return std::nullopt;
  }
  if (pressed_named(ImGuiKey_UpArrow, true)) return KeyCommand::Up;
  if (pressed_named(ImGuiKey_DownArrow, true)) return KeyCommand::Down;
  if (pressed_named(ImGuiKey_RightArrow, true)) return KeyCommand::Expand;
  if (pressed_named(ImGuiKey_LeftArrow, true)) return KeyCommand::Collapse;
  if (pressed_named(ImGuiKey_Enter, false) || pressed_named(ImGuiKey_KeyPadEnter, false)) return KeyCommand::Open;
  if (pressed_named(ImGuiKey_Backspace, false)) return KeyCommand::UpLevel;
  return std::nullopt;
}

bool moves_current(KeyCommand command) {
  switch (command) {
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
