// Fonts, style, colours, spinner, the frame comparison and text cutting.
#include <gtest/gtest.h>

#include <string_view>

#include "gui/harness.hpp"
#include "ui/color.hpp"
#include "ui/draw_snapshot.hpp"
#include "ui/fonts.hpp"
#include "ui/repaint.hpp"
#include "ui/spinner.hpp"
#include "ui/style.hpp"
#include "ui/text_style.hpp"
#include "ui/widgets.hpp"

namespace bc {
namespace {

// Takes the first UTF-8 sequence off the front of s and returns its code point. The lead byte
// alone sets the length and the following bytes aren't checked, so s must be non-empty and hold
// whole, valid sequences.
unsigned next_codepoint(std::string_view& s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned c = byte(0);
  std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  // Clears the length bits of the lead byte, and each later byte then adds six bits. For "А" (D0
  // 90), n is 2, the mask 0x1F leaves 0x10, and (0x10 << 6) | 0x10 gives U+0410.
  if (n > 1) c &= (0xFF >> (n + 1));
  for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (byte(i) & 0x3F);
  s.remove_prefix(n);
  return c;
}

TEST(Fonts, EveryFaceHasEveryCharacterTheProgramWrites) {
  test::GuiHarness gui;
  // Every letter of the Russian alphabet, the punctuation and signs of the texts,
  // and the stand-in for names that are not text.
  std::string_view chars =
      "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
      "0123456789[]+-:.,%()…—·−↑©\xEF\xBF\xBD";
  // Without this count, an atlas with no faces would pass, since the inner loop would then check
  // nothing.
  ASSERT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 7);
  while (!chars.empty()) {
    const unsigned c = next_codepoint(chars);
    for (ImFont* face : ImGui::GetIO().Fonts->Fonts) {
      // The plain FindGlyph would return the fallback glyph for a missing character and hide the
      // gap; this variant returns null.
      EXPECT_NE(face->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
          << "U+" << std::hex << c << " missing in a face of size " << face->FontSize;
    }
  }
}

TEST(Fonts, FacesHaveTheirSizes) {
  test::GuiHarness gui;
  // ImGui picks its current font when a frame begins, so one must run before GetFont() is asked
  // below.
  gui.frame([] {});
  const std::pair<ui::Face, float> sizes[] = {
      {ui::Face::Body, ui::BODY_SIZE}, {ui::Face::Strong, ui::BODY_SIZE}, {ui::Face::Heading, ui::HEADING_SIZE},
      {ui::Face::Size10, 10.0f},       {ui::Face::Size11, 11.0f},         {ui::Face::Size12, 12.0f},
      {ui::Face::Size16, 16.0f},
  };
  for (const auto& [face, size] : sizes) EXPECT_EQ(ui::font(face)->FontSize, size);
  // Compared by pointer, because Strong has the same size as Body and a size check couldn't tell
  // them apart.
  EXPECT_EQ(ImGui::GetFont(), ui::font(ui::Face::Body)) << "the body face is the default";
}

TEST(Fonts, StrongTextIsBoldAndDrawnInItsFace) {
  test::GuiHarness gui;
  gui.frames(2, [] {
    ImGui::SetNextWindowSize(ImVec2(300, 200));
    ImGui::Begin("t");
    ui::strong_text("Папка");
    ui::weak_text("подсказка");
    ImGui::End();
  });
  const auto strong = gui.find("Папка");
  const auto weak = gui.find("подсказка");
  ASSERT_TRUE(strong && weak) << gui.dump();
  EXPECT_EQ(strong->font, ui::font(ui::Face::Strong));
  EXPECT_EQ(weak->font, ui::font(ui::Face::Body));
  EXPECT_EQ(weak->color, ui::to_imgui(ui::TEXT_WEAK));
}

TEST(Style, WidgetMetrics) {
  test::GuiHarness gui;
  const ImGuiStyle& style = ImGui::GetStyle();
  EXPECT_EQ(style.ItemSpacing.x, 8.0f);
  EXPECT_EQ(style.ItemSpacing.y, 8.0f);
  EXPECT_EQ(style.FramePadding.x, 12.0f);
  EXPECT_EQ(style.FramePadding.y, 7.0f);
  EXPECT_EQ(style.FrameRounding, 6.0f);
  // GetColorU32 multiplies in the style's global alpha, so these opaque values also need that to
  // be 1.
  EXPECT_EQ(ImGui::GetColorU32(ImGuiCol_WindowBg), IM_COL32(248, 248, 248, 255));
  EXPECT_EQ(ImGui::GetColorU32(ImGuiCol_Button), IM_COL32(255, 255, 255, 255));
  EXPECT_EQ(ImGui::GetColorU32(ImGuiCol_ButtonHovered), IM_COL32(237, 242, 254, 255));
  EXPECT_EQ(ImGui::GetColorU32(ImGuiCol_ButtonActive), IM_COL32(223, 233, 253, 255));
  EXPECT_EQ(ImGui::GetColorU32(ImGuiCol_Header), ui::to_imgui(ACCENT));
  // With a null name ImGui neither loads nor saves window settings on disk.
  EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
  EXPECT_EQ(ImGui::GetIO().LogFilename, nullptr);
}

TEST(Color, PremultipliedBecomesStraight) {
  EXPECT_EQ(ui::to_imgui(ACCENT), IM_COL32(47, 111, 237, 255));
  // White at alpha 210 is 210, 210, 210 when premultiplied; dividing by the alpha brings each
  // channel back to 255.
  EXPECT_EQ(ui::to_imgui(TILE_SIZE_COLOR), IM_COL32(255, 255, 255, 210));
  EXPECT_EQ(ui::to_imgui(LEGEND_HOVER_COLOR), IM_COL32(233, 242, 255, 153));
  // Zero alpha leaves nothing to divide by, so the result must be plain zeros.
  EXPECT_EQ(ui::to_imgui(Rgba{0, 0, 0, 0}), IM_COL32(0, 0, 0, 0));
}

TEST(Spinner, TurnsWithTimeAndAsksForFrames) {
  test::GuiHarness gui;
  ui::DrawSnapshot snapshot;
  const auto draw = [] {
    ImGui::SetNextWindowSize(ImVec2(300, 200));
    ImGui::Begin("t");
    ui::spinner(16.0f, ACCENT);
    ImGui::End();
  };
  // Drops any request already pending, so that the one seen after the frame comes from drawing the
  // spinner.
  ui::take_repaint_request();
  gui.frame(draw);
  EXPECT_TRUE(ui::take_repaint_request());
  // A new snapshot has no earlier frame to compare with, so its first update counts as a change.
  EXPECT_TRUE(snapshot.update(*gui.draw_data()));
  gui.frame(draw);
  EXPECT_TRUE(snapshot.update(*gui.draw_data())) << "the arc moved";

  const ui::SpinnerArc at_zero = ui::spinner_arc(0.0);
  // The arc starts out empty; a quarter of a second later both ends have advanced, the end further
  // than the start.
  EXPECT_EQ(at_zero.start, at_zero.end);
  const ui::SpinnerArc later = ui::spinner_arc(0.25);
  EXPECT_GT(later.start, at_zero.start);
  EXPECT_GT(later.end, later.start);
}

TEST(DrawSnapshot, SameFrameTwiceIsUnchanged) {
  test::GuiHarness gui;
  ui::DrawSnapshot snapshot;
  const auto draw = [] {
    ImGui::SetNextWindowSize(ImVec2(300, 200));
    ImGui::Begin("t");
    ui::button("Кнопка");
    ImGui::End();
  };
  // The second frame lets the window settle before its picture is taken as the reference.
  gui.frames(2, draw);
  EXPECT_TRUE(snapshot.update(*gui.draw_data()));
  gui.frame(draw);
  EXPECT_FALSE(snapshot.update(*gui.draw_data()));
  // Hovering the button changes its fill and outline.
  const auto label = gui.find("Кнопка");
  ASSERT_TRUE(label);
  gui.move_mouse(label->centre());
  gui.frame(draw);
  EXPECT_TRUE(snapshot.update(*gui.draw_data()));
  // The hovered look must hold steady from one frame to the next, with the pointer at rest.
  gui.frame(draw);
  EXPECT_FALSE(snapshot.update(*gui.draw_data()));
  // After a reset the very same draw data counts as changed again.
  snapshot.reset();
  EXPECT_TRUE(snapshot.update(*gui.draw_data()));
}

}  // namespace
}  // namespace bc
