// The central panel's frame: spinner, header, empty text, then the chosen view.
#include <imgui.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/spinner.hpp"
#include "ui/text_style.hpp"
#include "ui/widgets.hpp"
#include "views/central_panel.hpp"
#include "views/circles.hpp"
#include "views/files_view.hpp"
#include "views/list.hpp"
#include "views/tiles.hpp"
#include "views/types_view.hpp"
#include "visual/drive_list_rows.hpp"
#include "visual/format.hpp"

namespace bc {

namespace {

// Points: drawn at ui::px of them.
constexpr float SPINNER_SIZE = 28.0f;
constexpr float EMPTY_TEXT_GAP = 20.0f;
// The hint's parts, the first most needed: a narrow panel shows those that fit.
constexpr std::array<std::string_view, 3> HINT_PARTS = {"правый щелчок — меню", "Delete — удалить",
                                                        "клик — в проводнике"};
constexpr std::string_view HINT_JOINT = " · ";
// Of the header's width, what the title keeps at least before the hint takes the rest.
constexpr float TITLE_LEAST_SHARE = 0.25f;
constexpr const char* EMPTY_TEXT = "Папка пуста или ещё не просканирована.";

void centred_spinner() {
  const float size = ui::px(SPINNER_SIZE);
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const ImVec2 at = ImGui::GetCursorPos();
  ImGui::SetCursorPos(
      ImVec2(at.x + std::max(0.0f, (avail.x - size) / 2.0f), at.y + std::max(0.0f, (avail.y - size) / 2.0f)));
  ui::spinner(size, ACCENT);
}

// The entry's path cut from the left with "…" so that its end and the size fit
// room. Only the path's end is converted: a path from a damaged cache file may be
// megabytes long.
std::string header_title(const TreeNode& node, float room) {
  // One character of display text comes from at most this many native units.
  constexpr std::size_t UNITS_PER_CHAR = 4;
  const ImFont* face = ui::font(ui::Face::Strong);
  const std::string size = " — " + format_size(node.size);
  const float path_room = room - ui::text_width(face, size);
  if (path_room < ui::text_width(face, ui::ELLIPSIS)) return ui::fit_text(size, std::max(room, 0.0f), face).text;
  const std::size_t keep = ui::visible_char_bound(path_room, face, face->FontSize) * UNITS_PER_CHAR;
  const NativeStringView native = node.path.native();
  const std::string path =
      native.size() <= keep ? display_text(node.path) : display_text(native.substr(native.size() - keep));
  return ui::fit_text_left(path, path_room, face).text + size;
}

// The hint's first parts that fit max_width, whole; the first part cut when not even it fits.
std::string hint_text(float max_width) {
  const ImFont* face = ImGui::GetFont();
  std::string shown;
  for (const std::string_view part : HINT_PARTS) {
    std::string longer = shown.empty() ? std::string(part) : shown + std::string(HINT_JOINT) + std::string(part);
    if (ui::text_width(face, longer) > max_width) break;
    shown = std::move(longer);
  }
  return shown.empty() ? ui::fit_text(HINT_PARTS.front(), max_width, face).text : shown;
}

// The path gives way to the hint, down to a quarter of the row; only then the hint
// drops its last parts.
void header(const TreeNode& node) {
  const float avail = ImGui::GetContentRegionAvail().x;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const std::string hint = hint_text(std::max(avail - spacing - avail * TITLE_LEAST_SHARE, 0.0f));
  const float hint_width = ui::text_width(ImGui::GetFont(), hint);
  ui::strong_text(header_title(node, avail - spacing - hint_width));
  ImGui::SameLine();
  ImGui::SetCursorPosX(ui::right_aligned_x(hint_width));
  ui::weak_text(hint);
  ImGui::Separator();
}

void empty_text() {
  ui::add_space(ui::px(EMPTY_TEXT_GAP));
  const float width = ImGui::CalcTextSize(EMPTY_TEXT).x;
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (ImGui::GetContentRegionAvail().x - width) / 2.0f));
  ui::weak_text(EMPTY_TEXT);
}

// The views of the drive's lists, which need no children of the folder.
std::optional<Command> draw_list_views(const CentralInputs& inputs) {
  if (inputs.lists == nullptr) {
    ui::weak_text(NO_LISTS_TEXT);
    return std::nullopt;
  }
  if (inputs.view == ViewMode::Types) return draw_types_view(*inputs.lists, inputs.drive, inputs.type_filter);
  std::optional<Command> command;
  draw_files_view(*inputs.lists, inputs.drive, inputs.current, command);
  return command;
}

}  // namespace

std::optional<Command> draw_central_panel(const CentralInputs& inputs) {
  const TreeNode* node = inputs.root != nullptr ? find_node(*inputs.root, inputs.current) : nullptr;
  if (node == nullptr) {
    centred_spinner();
    return std::nullopt;
  }
  header(*node);
  if (inputs.view == ViewMode::Files || inputs.view == ViewMode::Types) return draw_list_views(inputs);
  // A file chosen in the tree shows as itself.
  const std::span<const TreeNode> entries =
      node->is_dir ? std::span<const TreeNode>(node->children) : std::span<const TreeNode>(node, 1);
  if (entries.empty()) {
    empty_text();
    return std::nullopt;
  }
  std::optional<Command> command;
  switch (inputs.view) {
    case ViewMode::Tiles:
      draw_tiles_view(entries, command);
      break;
    case ViewMode::Circles:
      draw_circles_view(entries, command);
      break;
    case ViewMode::List:
    default:
      draw_list_view(entries, command);
      break;
  }
  return command;
}

}  // namespace bc
