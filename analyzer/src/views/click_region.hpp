#pragma once
// A rectangle of the current window that takes hover and clicks like a button,
// without a widget of its own, for views that paint their items themselves.
#include <imgui.h>

#include <cstddef>
#include <optional>

#include "app/command.hpp"
#include "visual/geometry.hpp"

namespace bc {

struct RegionState {
  bool hovered = false;
  bool clicked = false;  // the primary button went up over it after going down there, not as a repeat click
  bool menu = false;     // the secondary button went up over it: the entry's menu is asked for
};

// The id of item i of a kind ("tile", "leg", "lrow") within the current id scope.
ImGuiID item_id(const char* kind, std::size_t i);

// Registers the rectangle (no layout space is taken) and reads its state.
RegionState click_region(ImGuiID id, ImVec2 min, ImVec2 max);

// What a click on the region of the entry at path asks for: the file manager, or the entry's menu.
std::optional<Command> entry_command(const RegionState& state, const Path& path);

inline ImVec2 to_imvec(Point p) { return {p.x, p.y}; }

}  // namespace bc
