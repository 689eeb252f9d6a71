#include "views/about.hpp"

#include <brindlecrest_version.h>
#include <imgui.h>

#include "ui/fonts.hpp"
#include "ui/scale.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/widgets.hpp"

namespace bc {

namespace {

// Points: drawn at ui::px of them.
constexpr float CONTENT_WIDTH = 300.0f;
constexpr float TOP_OFFSET = 120.0f;

// Places the next item of the given width in the middle of the content column.
void centre(float left, float width) { ImGui::SetCursorPosX(left + (ui::px(CONTENT_WIDTH) - width) / 2.0f); }

}  // namespace

std::optional<Command> draw_about_window() {
  std::optional<Command> command;
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  // Width fixed, height following the content; placed once, then where the user leaves it.
  const float content_width = ui::px(CONTENT_WIDTH);
  ImGui::SetNextWindowSize(ImVec2(content_width + 2.0f * style.WindowPadding.x, 0.0f), ImGuiCond_Always);
  ImGui::SetNextWindowPos(
      ImVec2(viewport->WorkPos.x + viewport->WorkSize.x / 2.0f, viewport->WorkPos.y + ui::px(TOP_OFFSET)),
      ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.0f));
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
