#include "views/item_menu.hpp"

#include <imgui.h>

namespace bc {

namespace {

constexpr const char* MENU_ID = "item_menu";
constexpr const char* SHOW_TEXT = "Показать в проводнике";
constexpr const char* DELETE_TEXT = "Удалить в корзину…";

// A scope of its own per entry: a menu asked for on another entry pops up anew.
void push_entry_id(const Path& path) {
  const NativeString& native = path.native();
  const char* begin = reinterpret_cast<const char*>(native.data());
  ImGui::PushID(begin, begin + native.size() * sizeof(NativeChar));
}

// True in the first frame of a run of frames that draw the menu: the menu state
// has just appeared.
bool first_frame_drawn(ImGuiID id) {
  ImGuiStorage& storage = *ImGui::GetStateStorage();
  const int frame = ImGui::GetFrameCount();
  const bool first = storage.GetInt(id, -1) != frame - 1;
  storage.SetInt(id, frame);
  return first;
}

std::optional<Command> menu_items(const ItemMenuInputs& inputs) {
  // The toolkit moves no keyboard focus here, so nothing else would close the menu.
  if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
    ImGui::CloseCurrentPopup();
    return CloseItemMenu{};
  }
  if (ImGui::MenuItem(SHOW_TEXT)) return TreeAction{TreeAction::Kind::Open, inputs.path};
  // Greyed for what cannot be removed: the drive, its root, an entry being scanned.
  if (ImGui::MenuItem(DELETE_TEXT, nullptr, false, inputs.deletable.has_value())) return AskDelete{*inputs.deletable};
  return std::nullopt;
}

}  // namespace

std::optional<Command> draw_item_menu(const ItemMenuInputs& inputs) {
  push_entry_id(inputs.path);
  if (first_frame_drawn(ImGui::GetID(MENU_ID))) ImGui::OpenPopup(MENU_ID);
  std::optional<Command> command;
  if (ImGui::BeginPopup(MENU_ID)) {
    command = menu_items(inputs);
    ImGui::EndPopup();
  } else {
    command = CloseItemMenu{};
  }
  ImGui::PopID();
  return command;
}

}  // namespace bc
