// The central panel's frame: spinner, header, empty text, then the chosen view.
#include <imgui.h>

#include <algorithm>
#include <string>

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
constexpr const char* HINT = "клик — открыть расположение";
constexpr const char* EMPTY_TEXT = "Папка пуста или ещё не просканирована.";

void centred_spinner() {
  const float size = ui::px(SPINNER_SIZE);
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const ImVec2 at = ImGui::GetCursorPos();
  ImGui::SetCursorPos(
      ImVec2(at.x + std::max(0.0f, (avail.x - size) / 2.0f), at.y + std::max(0.0f, (avail.y - size) / 2.0f)));
  ui::spinner(size, ACCENT);
}

// The folder's path and size, only as far as the panel can show them: a path
// from a damaged cache file may be megabytes long.
std::string header_title(const TreeNode& node, float room) {
  // One character of display text comes from at most this many native units.
  constexpr std::size_t UNITS_PER_CHAR = 4;
  const ImFont* face = ui::font(ui::Face::Strong);
  const std::size_t bound = ui::visible_char_bound(room, face, face->FontSize);
  const NativeStringView native = node.path.native();
  const std::string title = native.size() / UNITS_PER_CHAR < bound
                                ? display_text(node.path) + " — " + format_size(node.size)
                                : display_text(native.substr(0, bound * UNITS_PER_CHAR));
  return std::string(ui::visible_prefix(title, room, face, face->FontSize));
}

void header(const TreeNode& node) {
  ui::strong_text(header_title(node, ImGui::GetContentRegionAvail().x));
  ImGui::SameLine();
  // Flush right, but never over the title: a long path pushes the hint out of view.
  ImGui::SetCursorPosX(ui::right_aligned_x(ImGui::CalcTextSize(HINT).x));
  ui::weak_text(HINT);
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
  if (node->children.empty()) {
    empty_text();
    return std::nullopt;
  }
  std::optional<Command> command;
  switch (inputs.view) {
    case ViewMode::Tiles:
      draw_tiles_view(node->children, command);
      break;
    case ViewMode::Circles:
      draw_circles_view(node->children, command);
      break;
    case ViewMode::List:
    default:
      draw_list_view(node->children, command);
      break;
  }
  return command;
}

}  // namespace bc
