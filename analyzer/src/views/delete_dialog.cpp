/*
 * Draws one frame of a modal confirmation for removing an entry and returns the command that its
 * buttons or keys asked for, if any. The step in the inputs picks the question and the button that
 * goes on, while the facts about the entry stand above them at every step. The step is never
 * changed here: a click only yields a command, and a later call with another step shows the next
 * question in the same popup.
 */
#include "views/delete_dialog.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/spinner.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/widgets.hpp"
#include "visual/format.hpp"
#include "visual/plural.hpp"

namespace bc {

namespace {

// Also the popup's id: the open check, OpenPopup and BeginPopupModal have to get the same string.
constexpr const char* TITLE = "Удаление";
constexpr const char* CANCEL_TEXT = "Отмена";

// Points: drawn at ui::px of them.
constexpr float DIALOG_WIDTH = 420.0f;
constexpr float MIN_BUTTON_WIDTH = 88.0f;
constexpr float SPINNER_SIZE = 14.0f;
constexpr std::size_t PATH_LINES = 6;  // a longer path scrolls

constexpr Rgba WHITE = rgb(255, 255, 255);

// What each step asks and offers besides cancelling.
struct StepText {
  const char* question;
  const char* action = nullptr;  // the button that goes on, if any
  bool action_apart = false;     // away from "Отмена", at the far side
};

const char* refusal_text(platform::BinRefusal refusal) {
  switch (refusal) {
    case platform::BinRefusal::NetworkPath:
      return "Это сетевой путь: с него удаляют без корзины.";
    case platform::BinRefusal::TooLarge:
      return "Объект больше, чем вмещает корзина этого диска.";
    // None shares this text, so the step has something to show even when no reason came with it.
    case platform::BinRefusal::NoBin:
    case platform::BinRefusal::None:
    default:
      return "На этом диске нет корзины, или она отключена.";
  }
}

StepText step_text(const DeleteDialogInputs& inputs) {
  switch (inputs.step) {
    case DeleteStep::Checking:
      // No action here, so buttons() draws "Отмена" alone while the check runs.
      return {"Проверка корзины…"};
    case DeleteStep::Confirm:
      return {"Переместить в корзину?", "В корзину"};
    case DeleteStep::CannotRecycle:
      // The refusal stands in the question's place. Its button removes nothing yet: action_command
      // turns it into AskDeleteForGood, which leaves the popup open.
      return {refusal_text(inputs.refusal), "Удалить навсегда…", true};
    case DeleteStep::ConfirmForGood:
    default:
      return {"Удалить без возможности восстановления?", "Удалить"};
  }
}

// Has to agree with step_text: a new step that offers a button needs its own case here, or that
// button would confirm removal for good. Checking would fall to the default too, but it has no
// button to click.
Command action_command(DeleteStep step) {
  switch (step) {
    case DeleteStep::Confirm:
      return ConfirmDelete{};
    case DeleteStep::CannotRecycle:
      return AskDeleteForGood{};
    default:
      return ConfirmDeleteForGood{};
  }
}

// Both sizes the buttons and places them, so the two agree. With a minimum of 88 and padding of 8,
// a label 60 wide gives 76 and is raised to 88, while one 100 wide gives 116.
float button_width(const char* label) {
  return std::max(ui::px(MIN_BUTTON_WIDTH), ImGui::CalcTextSize(label).x + 2.0f * ImGui::GetStyle().FramePadding.x);
}

// The whole path however long: broken after its separators, and scrolled past a few lines.
void path_text(const Path& path) {
  const std::string text = display_text(path);
  ImFont* face = ui::font(ui::Face::Strong);
  const float width = ImGui::GetContentRegionAvail().x;
  // Wrapped at the full width first, as only the number of lines tells whether a scroll bar will
  // take part of it.
  std::vector<std::string_view> lines = ui::wrap_path(text, width, face);
  // A path that scrolls gives up the scroll bar's width.
  if (lines.size() > PATH_LINES) lines = ui::wrap_path(text, width - ImGui::GetStyle().ScrollbarSize, face);
  // Three lines get a child three lines high; nine get one of six and scroll.
  const float shown = static_cast<float>(std::min(lines.size(), PATH_LINES));
  ImGui::BeginChild("path", ImVec2(0.0f, shown * face->FontSize), false);
  // The child's height counts font heights alone, so any spacing between the lines would push the
  // last ones out of it.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0.0f));
  ImGui::PushTextWrapPos(-1.0f);  // broken already
  for (const std::string_view line : lines) ui::strong_text(line);
  ImGui::PopTextWrapPos();
  ImGui::PopStyleVar();
  // Due whatever BeginChild returned, unlike EndPopup below.
  ImGui::EndChild();
}

void item_facts(const DeleteItem& item, std::uint32_t links, const std::optional<SubtreeCounts>& contents) {
  path_text(item.path);
  if (item.is_link) {
    // What a link's size would tell is the length of the path it holds.
    ui::normal_text("Ссылка");
    ui::weak_text("Удаляется сама ссылка, а не то, на что она указывает.");
  } else {
    ui::normal_text(std::string(item.is_dir ? "Папка" : "Файл") + " · " + format_size(item.size));
  }
  // A folder has three cases: counts at hand are shown, a folder not listed says so, and one that
  // was listed but has no counts yet gets no line.
  if (item.is_dir && contents) {
    ui::weak_text("Внутри: " + counted(contents->files, FILE_NOUN) + ", " + counted(contents->dirs, FOLDER_NOUN) + ".");
  } else if (item.is_dir && !item.contents_listed) {
    ui::weak_text("Содержимое этой папки не просматривалось по отдельности.");
  }
  // The data stays on the disk as long as another name refers to it.
  if (links > 1) ui::weak_text("У файла есть другие имена (жёсткие ссылки): место на диске не освободится.");
}

void question(const DeleteDialogInputs& inputs, const StepText& text) {
  if (inputs.step != DeleteStep::Checking) {
    ui::strong_text(text.question);
    return;
  }
  const float size = ui::px(SPINNER_SIZE);
  // Read before the spinner moves the cursor, to centre the text on it: a spinner of 14 beside a
  // font of 16 puts the text 1 higher than this top.
  const float top = ImGui::GetCursorPosY();
  ui::spinner(size, ACCENT);
  ImGui::SameLine();
  ImGui::SetCursorPosY(top + (size - ImGui::GetFontSize()) / 2.0f);
  ui::normal_text(text.question);
}

// "Отмена" flush right, drawn as the default; the step's own button beside it, or apart at the left.
std::optional<Command> buttons(const DeleteDialogInputs& inputs, const StepText& text) {
  std::optional<Command> command;
  const float cancel_width = button_width(CANCEL_TEXT);
  if (text.action != nullptr) {
    if (!text.action_apart) {
      // The pair ends at the right edge: widths of 100 and 88 with a spacing of 8 start the row
      // 196 before it.
      const float row = button_width(text.action) + ImGui::GetStyle().ItemSpacing.x + cancel_width;
      ImGui::SetCursorPosX(ui::right_aligned_x(row));
    }
    if (ui::button(text.action, ImVec2(button_width(text.action), 0.0f))) command = action_command(inputs.step);
    ImGui::SameLine();
  }
  // Set from the right edge in every layout, so "Отмена" keeps its place whether or not a step has
  // an action.
  ImGui::SetCursorPosX(ui::right_aligned_x(cancel_width));
  if (ui::colored_button(CANCEL_TEXT, ImVec2(cancel_width, 0.0f), {ACCENT, WHITE, ACCENT, false})) {
    command = CancelDelete{};
  }
  // Applies to the item just submitted, so it must stay right after "Отмена".
  ImGui::SetItemDefaultFocus();
  return command;
}

bool cancel_key_pressed() {
  for (const ImGuiKey key : {ImGuiKey_Enter, ImGuiKey_KeyPadEnter, ImGuiKey_Escape}) {
    // Without repeat, a key held down counts once.
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), false)) return true;
  }
  return false;
}

// The dialog's answers that end it; asking on to removing for good keeps it.
bool ends_dialog(const Command& command) { return !std::holds_alternative<AskDeleteForGood>(command); }

}  // namespace

std::optional<Command> draw_delete_dialog(const DeleteDialogInputs& inputs) {
  // The first call opens the popup and later ones find it open. A call after it was closed opens
  // it again, so the caller has to stop calling once an answer has ended the dialog.
  if (!ImGui::IsPopupOpen(TITLE)) ImGui::OpenPopup(TITLE);
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  // A height of 0 fits the window to its contents, which differ by step; the position set above
  // keeps it centred as it grows or shrinks.
  ImGui::SetNextWindowSize(ImVec2(ui::px(DIALOG_WIDTH), 0.0f), ImGuiCond_Always);
  constexpr ImGuiWindowFlags FLAGS = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar;
  // EndPopup may be called only when this returned true.
  if (!ImGui::BeginPopupModal(TITLE, nullptr, FLAGS)) return std::nullopt;
  const StepText text = step_text(inputs);
  ImGui::PushTextWrapPos(0.0f);
  item_facts(inputs.item, inputs.links, inputs.contents);
  ImGui::Separator();
  question(inputs, text);
  ImGui::PopTextWrapPos();
  ui::add_space(ui::px(6.0f));
  std::optional<Command> command = buttons(inputs, text);
  // Read after the buttons, so a cancelling key wins over a click in the same frame.
  if (cancel_key_pressed()) command = CancelDelete{};
  // Closing acts on the popup being drawn, so it has to come before EndPopup.
  if (command && ends_dialog(*command)) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
  return command;
}

}  // namespace bc
