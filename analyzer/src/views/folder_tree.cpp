// The folder tree: one row per entry of the open part of the size tree, drawn
// from tree_row_geometry. Rows are placed by hand: their cells overlap the row's
// own hover region, which ImGui's line layout cannot express.
#include <imgui.h>
#include <imgui_internal.h>

#include <span>
#include <string>
#include <string_view>

#include "ui/color.hpp"
#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/spinner.hpp"
#include "ui/style.hpp"
#include "ui/tooltip.hpp"
#include "ui/widgets.hpp"
#include "views/folder_tree.hpp"
#include "visual/entry_tip.hpp"
#include "visual/format.hpp"
#include "visual/tree_geometry.hpp"

namespace bc {

namespace {

constexpr std::string_view LOADING_TEXT = "загрузка…";

// What every row of one frame shares.
struct TreeFrame {
  std::uint64_t scale;
  const Path& current;
  std::optional<Command>& command;
  bool reveal_current;
};

ImRect to_imrect(const Rect& r) { return ImRect(r.min_x, r.min_y, r.max_x, r.max_y); }

// Longer than any path a system holds (32767 UTF-16 units on Windows): such a
// path can only come from a damaged or planted cache file.
constexpr std::size_t WHOLE_ID_BYTES = 64 * 1024;

// From the path's native units, not its lossy text: two names that read alike
// still keep their own hover and click state. An impossibly long path is hashed
// by its length, head and tail, so that its row costs no more than a real one.
ImGuiID row_id(const Path& path) {
  const NativeString& native = path.native();
  const char* begin = reinterpret_cast<const char*>(native.data());
  const std::size_t bytes = native.size() * sizeof(NativeChar);
  if (bytes <= WHOLE_ID_BYTES) return ImGui::GetID(begin, begin + bytes);
  constexpr std::size_t PART = WHOLE_ID_BYTES / 2;
  const ImGuiID head = ImGui::GetID(begin, begin + PART);
  const ImGuiID tail = ImHashData(begin + bytes - PART, PART, head);
  return ImHashData(&bytes, sizeof bytes, tail);
}

// Text drawn as a plain shape: rows draw many labels, and none of them is a layout item.
void draw_text(ImFont* face, ImVec2 pos, Rgba color, std::string_view text) {
  ImGui::GetWindowDrawList()->AddText(face, face->FontSize, pos, ui::to_imgui(color), text.data(),
                                      text.data() + text.size());
}

float centred_top(float row_top, float height) { return row_top + (ui::px(TREE_ROW_HEIGHT) - height) / 2.0f; }

void expander(const TreeNode& node, const TreeRowGeometry& g, TreeFrame& frame) {
  ImGui::SetCursorScreenPos(ImVec2(g.expander.min_x, g.expander.min_y));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, 0.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, ui::px(TREE_EXPANDER_ROUNDING));
  ImGui::PushStyleColor(ImGuiCol_Text, ui::to_imgui(ui::TEXT_STRONG));
  // "###" keeps one id for both faces of the button.
  const bool clicked =
      ImGui::Button(node.expanded ? "−###toggle" : "+###toggle", ImVec2(g.expander.width(), g.expander.height()));
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  ui::hover_outline(ui::px(TREE_EXPANDER_ROUNDING));
  if (clicked) frame.command = TreeAction{TreeAction::Kind::Toggle, node.path};
}

// The name, cut to the name cell; a click selects, the second click of a double click opens.
// A cut name shows whole in a tooltip, with its share of the folder it lies in.
void name_label(const TreeNode& node, std::span<const TreeNode> siblings, const TreeRowGeometry& g, TreeFrame& frame) {
  ImFont* face = node.is_dir ? ui::font(ui::Face::Strong) : ui::font(ui::Face::Body);
  const Rgba color = node.is_dir ? ui::TEXT_STRONG : ui::TEXT_NORMAL;
  const ui::FittedText shown = ui::fit_text(node.name, g.name_cell.max_x - g.name_x, face);

  const ImVec2 pos(g.name_x, centred_top(g.row.min_y, face->FontSize));
  const ImRect bb(pos, ImVec2(pos.x + shown.width, pos.y + face->FontSize));
  const ImGuiID id = ImGui::GetID("name");
  if (ImGui::ItemAdd(bb, id)) {
    bool hovered = false;
    bool held = false;
    // Reported on release, like every button: the second release of a double click opens.
    if (ImGui::ButtonBehavior(bb, id, &hovered, &held, ImGuiButtonFlags_PressedOnClickRelease)) {
      const bool second_click = ImGui::GetIO().MouseClickedLastCount[ImGuiMouseButton_Left] == 2;
      frame.command = TreeAction{second_click ? TreeAction::Kind::Open : TreeAction::Kind::Select, node.path};
    }
    if (shown.cut && ui::rested_on(id)) {
      const EntryTip tip = entry_tip(node, siblings);
      ui::two_line_tooltip(tip.title, tip.kind);
    }
  }
  draw_text(face, pos, color, shown.text);
}

void size_bar(const TreeRowGeometry& g) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(ImVec2(g.track.min_x, g.track.min_y), ImVec2(g.track.max_x, g.track.max_y),
                      ui::to_imgui(TRACK_COLOR), ui::px(TREE_BAR_ROUNDING));
  draw->AddRectFilled(ImVec2(g.fill.min_x, g.fill.min_y), ImVec2(g.fill.max_x, g.fill.max_y),
                      ui::to_imgui(g.fill_color), ui::px(TREE_BAR_ROUNDING));
}

void size_text(const TreeNode& node, const TreeRowGeometry& g) {
  ImFont* face = ui::font(ui::Face::Body);
  const std::string text = format_size(node.size);
  draw_text(face, ImVec2(g.size_cell.max_x - ui::text_width(face, text), centred_top(g.row.min_y, face->FontSize)),
            ui::TEXT_NORMAL, text);
}

void row_content(const TreeNode& node, std::span<const TreeNode> siblings, const TreeRowGeometry& g, bool hovered,
                 TreeFrame& frame) {
  const bool current = path_equal(node.path, frame.current);
  if (current || hovered) {
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(g.row.min_x, g.row.min_y), ImVec2(g.row.max_x, g.row.max_y),
                                              ui::to_imgui(current ? SELECTED_ROW_COLOR : HOVER_ROW_COLOR),
                                              ui::px(TREE_ROW_ROUNDING));
  }
  if (node.is_dir) expander(node, g, frame);
  name_label(node, siblings, g, frame);
  size_bar(g);
  size_text(node, g);
}

// Under an open folder whose children are still being scanned.
void loading_row(int depth) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  const ImRect bb(pos, ImVec2(pos.x + ImGui::GetContentRegionAvail().x, pos.y + ui::px(TREE_ROW_HEIGHT)));
  ImGui::ItemSize(bb.GetSize());
  if (!ImGui::ItemAdd(bb, 0)) return;
  const ImVec2 next = window->DC.CursorPos;
  const float spinner_x = pos.x + tree_child_content_offset(depth, ui::scale());
  const float spinner_size = ui::px(TREE_SPINNER_SIZE);
  ImGui::SetCursorScreenPos(ImVec2(spinner_x, centred_top(pos.y, spinner_size)));
  ui::spinner(spinner_size, ACCENT);
  ImFont* face = ui::font(ui::Face::Body);
  const float text_x = spinner_x + spinner_size + ImGui::GetStyle().ItemSpacing.x;
  draw_text(face, ImVec2(text_x, centred_top(pos.y, face->FontSize)), ui::TEXT_WEAK, LOADING_TEXT);
  window->DC.CursorPos = next;
}

void draw_row(const TreeNode& node, std::span<const TreeNode> siblings, int depth, TreeFrame& frame) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 pos = window->DC.CursorPos;
  const TreeRowGeometry g =
      tree_row_geometry(pos.x, pos.y, ImGui::GetContentRegionAvail().x, depth, node.size, frame.scale, ui::scale());
  const ImRect row = to_imrect(g.row);
  const ImGuiID id = row_id(node.path);
  ImGui::ItemSize(row.GetSize());
  // Before ItemAdd, which skips a row out of view: that is the row to bring in.
  if (frame.reveal_current && path_equal(node.path, frame.current)) ImGui::ScrollToBringRectIntoView(window, row);
  // A row scrolled out of view keeps its place but draws nothing.
  if (ImGui::ItemAdd(row, id)) {
    const bool hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    const ImVec2 next = window->DC.CursorPos;
    ImGui::PushOverrideID(id);
    row_content(node, siblings, g, hovered, frame);
    // Released, as the toolkit's own context menus open; the row stays unselected.
    if (hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Right)) frame.command = OpenItemMenu{node.path};
    ImGui::PopID();
    window->DC.CursorPos = next;
  }

  if (!node.is_dir || !node.expanded) return;
  if (!node.loaded) {
    loading_row(depth);
    return;
  }
  for (const TreeNode& child : node.children) draw_row(child, node.children, depth + 1, frame);
}

}  // namespace

void draw_folder_tree(const TreeNode& root, std::uint64_t scale, const Path& current, std::optional<Command>& command,
                      bool reveal_current) {
  TreeFrame frame{scale, current, command, reveal_current};
  ImGui::PushID("row");
  for (const TreeNode& child : root.children) draw_row(child, root.children, 0, frame);
  ImGui::PopID();
}

}  // namespace bc
