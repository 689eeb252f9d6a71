/*
 * Every label here ends in colored_text, which notes the characters for the atlas and then draws
 * them.
 */
#include "ui/text_style.hpp"

#include "ui/color.hpp"
#include "ui/fit_text.hpp"
#include "ui/fonts.hpp"
#include "ui/glyph_demand.hpp"
#include "ui/style.hpp"

namespace bc::ui {

void colored_text(std::string_view text, Rgba color, ImFont* face) {
  // A null face pushes nothing, so the label keeps whatever font the caller has pushed.
  if (face != nullptr) ImGui::PushFont(face);
  ImGui::PushStyleColor(ImGuiCol_Text, to_imgui(color));
  note_text(ImGui::GetFont(), text);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
  if (face != nullptr) ImGui::PopFont();
}

void normal_text(std::string_view text) { colored_text(text, TEXT_NORMAL); }

void strong_text(std::string_view text) { colored_text(text, TEXT_STRONG, font(Face::Strong)); }

void weak_text(std::string_view text) { colored_text(text, TEXT_WEAK); }

void truncated_text(std::string_view text, float max_width, Rgba color, ImFont* face) {
  // Measures with the font colored_text will draw in; otherwise the cut could miss max_width.
  const ImFont* used = face != nullptr ? face : ImGui::GetFont();
  colored_text(fit_text(text, max_width, used).text, color, face);
}

}  // namespace bc::ui
