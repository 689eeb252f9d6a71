#include "views/about.hpp"

#include <brindlecrest_version.h>
#include <imgui.h>

#include <array>
#include <span>

#include "ui/color.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/widgets.hpp"

namespace bc {

namespace {

// Points: drawn at ui::px of them. Wide enough for the keys in two columns, so
// the window stays shorter than the window's least height.
constexpr float CONTENT_WIDTH = 560.0f;

// Places the next item of the given width in the middle of the content column.
void centre(float left, float width) { ImGui::SetCursorPosX(left + (ui::px(CONTENT_WIDTH) - width) / 2.0f); }

struct KeyLine {
  const char* key;
  const char* does;
};

// As the README's "Keys" lists them.
constexpr std::array<KeyLine, 6> TREE_KEYS = {{
    {"↑ ↓", "строка выше или ниже"},
    {"→", "открыть папку; на открытой — к первой записи"},
    {"←", "закрыть папку; на закрытой или файле — к папке выше"},
    {"Enter", "показать в проводнике"},
    {"Backspace", "на уровень вверх"},
    {"Delete", "удалить в корзину"},
}};
constexpr std::array<KeyLine, 4> ANYWHERE_KEYS = {{
    {"Ctrl+1…5", "плитки, круги, список, файлы, типы"},
    {"F5", "обновить текущую папку"},
    {"Shift+F5", "пересканировать диск"},
    {"Esc", "закрыть список дисков"},
}};

void wrapped_text(const char* text, Rgba color) {
  ImGui::PushStyleColor(ImGuiCol_Text, ui::to_imgui(color));
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextUnformatted(text);
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

// A heading, then the keys in the strong face with what they do wrapped beside them.
void key_group(const char* id, const char* heading, std::span<const KeyLine> lines) {
  ui::weak_text(heading);
  if (!ImGui::BeginTable(id, 2)) return;
  ImGui::TableSetupColumn("key", ImGuiTableColumnFlags_WidthFixed);
  ImGui::TableSetupColumn("does", ImGuiTableColumnFlags_WidthStretch);
  for (const KeyLine& line : lines) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ui::strong_text(line.key);
    ImGui::TableNextColumn();
    wrapped_text(line.does, ui::TEXT_NORMAL);
  }
  ImGui::EndTable();
}

// The folder tree's keys beside those that act anywhere and the mouse's menu.
void keys() {
  if (!ImGui::BeginTable("keys", 2)) return;
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  key_group("tree_keys", "В дереве папок:", TREE_KEYS);
  ImGui::TableNextColumn();
  key_group("anywhere_keys", "Везде:", ANYWHERE_KEYS);
  wrapped_text("Правый щелчок по записи — меню: показать в проводнике или удалить в корзину.", ui::TEXT_WEAK);
  ImGui::EndTable();
}

}  // namespace

std::optional<Command> draw_about_window() {
  std::optional<Command> command;
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  // Width fixed, height following the content but never past the display (it
  // scrolls then); placed once in the middle, then where the user leaves it.
  const float content_width = ui::px(CONTENT_WIDTH);
  const float width = content_width + 2.0f * style.WindowPadding.x;
  ImGui::SetNextWindowSize(ImVec2(width, 0.0f), ImGuiCond_Always);
  ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0.0f), ImVec2(width, viewport->WorkSize.y));
  ImGui::SetNextWindowPos(viewport->GetWorkCenter(), ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.5f));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings;
  // No close control of its own: "Закрыть" is the only way out.
  if (ImGui::Begin("О программе", nullptr, flags)) {
    const float left = ImGui::GetCursorPosX();
    ImGui::PushTextWrapPos(left + content_width);
    ui::add_space(ui::px(2.0f));

    ImFont* heading = ui::font(ui::Face::Heading);
    ImGui::PushFont(heading);
    centre(left, ImGui::CalcTextSize("Brindlecrest").x);
    ImGui::PopFont();
    ui::colored_text("Brindlecrest", ui::TEXT_STRONG, heading);
    const char* version = "Версия " BC_VERSION_SHORT;
    centre(left, ImGui::CalcTextSize(version).x);
    ui::normal_text(version);
    ImGui::Separator();

    ImGui::TextWrapped(
        "%s",
        "Анализатор свободного места на диске: показывает, какие папки и файлы занимают больше всего места, и "
        "открывает их расположение в проводнике.");
    ImGui::Separator();
    keys();
    ui::add_space(ui::px(6.0f));
    ui::weak_text("© 2026 Brindlecrest");
    ui::add_space(ui::px(8.0f));

    const char* close_label = "Закрыть";
    centre(left, ImGui::CalcTextSize(close_label).x + 2.0f * style.FramePadding.x);
    if (ui::button(close_label)) command = CloseAbout{};
    ImGui::PopTextWrapPos();
  }
  ImGui::End();
  return command;
}

}  // namespace bc
