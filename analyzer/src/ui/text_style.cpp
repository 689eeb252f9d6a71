#include "ui/text_style.hpp"

#include <string>
#include <vector>

#include "ui/color.hpp"
#include "ui/fonts.hpp"
#include "ui/style.hpp"

namespace bc::ui {

namespace {

constexpr std::string_view ELLIPSIS = "…";

float text_width(ImFont* face, std::string_view text) {
  return face->CalcTextSizeA(face->FontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void colored_text(std::string_view text, Rgba color, ImFont* face) {
  if (face != nullptr) ImGui::PushFont(face);
  ImGui::PushStyleColor(ImGuiCol_Text, to_imgui(color));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
  if (face != nullptr) ImGui::PopFont();
}

void normal_text(std::string_view text) { colored_text(text, TEXT_NORMAL); }

void strong_text(std::string_view text) { colored_text(text, TEXT_STRONG, font(Face::Strong)); }

void weak_text(std::string_view text) { colored_text(text, TEXT_WEAK); }

std::string_view fitting_prefix(std::string_view text, float max_width, ImFont* face, bool& cut) {
  cut = false;
  if (text_width(face, text) <= max_width) return text;
  cut = true;
  const float room = max_width - text_width(face, ELLIPSIS);
  std::vector<std::size_t> starts;  // where each character after the first begins
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (!is_continuation_byte(text[i])) starts.push_back(i);
  }
  // Widths grow with the prefix: find the last start whose prefix still fits.
  std::size_t good = 0;
  std::size_t low = 0;
  std::size_t high = starts.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (text_width(face, text.substr(0, starts[mid])) <= room) {
      good = starts[mid];
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return text.substr(0, good);
}

void truncated_text(std::string_view text, float max_width, Rgba color, ImFont* face) {
  ImFont* used = face != nullptr ? face : ImGui::GetFont();
  bool cut = false;
  const std::string_view shown = fitting_prefix(text, max_width, used, cut);
  if (!cut) {
    colored_text(text, color, face);
    return;
  }
  std::string label(shown);
  label += ELLIPSIS;
  colored_text(label, color, face);
}

}  // namespace bc::ui
