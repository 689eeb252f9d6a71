#include "ui/context.hpp"

#include "ui/fonts.hpp"
#include "ui/style.hpp"

namespace bc::ui {

void setup_context() {
  ImGuiIO& io = ImGui::GetIO();
  // Nothing is kept between runs: without this ImGui writes imgui.ini beside the program.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  if (io.Fonts->Fonts.empty()) add_fonts(*io.Fonts);
  apply_style(ImGui::GetStyle());
}

}  // namespace bc::ui
