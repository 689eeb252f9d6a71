// A change of the display's scale while the window runs: faces rasterised anew,
// the style sized afresh (never compounded), the interface's scale taken over.
#include <gtest/gtest.h>

#include <vector>

#include "ui/context.hpp"
#include "ui/fonts.hpp"
#include "ui/scale.hpp"

namespace bc {
namespace {

struct StyleSizes {
  ImVec2 item_spacing;
  ImVec2 frame_padding;
  ImVec2 window_padding;
  float frame_rounding;
  float scrollbar_size;
};

StyleSizes style_sizes() {
  const ImGuiStyle& s = ImGui::GetStyle();
  return {s.ItemSpacing, s.FramePadding, s.WindowPadding, s.FrameRounding, s.ScrollbarSize};
}

std::vector<float> face_sizes() {
  std::vector<float> sizes;
  for (const ImFont* face : ImGui::GetIO().Fonts->Fonts) sizes.push_back(face->FontSize);
  return sizes;
}

TEST(Rescale, FacesStyleAndScaleFollowEachChange) {
  // An atlas of its own: the change rebuilds it in place.
  ImFontAtlas atlas;
  ImGuiContext* context = ImGui::CreateContext(&atlas);
  ui::setup_context(1.0f);
  ASSERT_TRUE(atlas.Build());
  const StyleSizes plain = style_sizes();
  const std::vector<float> plain_faces = face_sizes();
  ASSERT_EQ(plain_faces.size(), 7u);
  EXPECT_EQ(plain_faces[static_cast<int>(ui::Face::Body)], ui::BODY_SIZE);

  for (const float s : {2.0f, 1.5f, 1.0f}) {
    SCOPED_TRACE(s);
    ui::rescale_context(s);
    EXPECT_EQ(ui::scale(), s);
    EXPECT_TRUE(atlas.IsBuilt());
    const std::vector<float> faces = face_sizes();
    ASSERT_EQ(faces.size(), plain_faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_FLOAT_EQ(faces[i], plain_faces[i] * s) << "face " << i;
    // Scaled from the plain style each time, not from the last one.
    const StyleSizes now = style_sizes();
    EXPECT_EQ(now.item_spacing.x, plain.item_spacing.x * s);
    EXPECT_EQ(now.frame_padding.x, plain.frame_padding.x * s);
    EXPECT_EQ(now.frame_padding.y, static_cast<float>(static_cast<int>(plain.frame_padding.y * s)));
    EXPECT_EQ(now.window_padding.y, plain.window_padding.y * s);
    EXPECT_EQ(now.frame_rounding, plain.frame_rounding * s);
    EXPECT_EQ(now.scrollbar_size, plain.scrollbar_size * s);
  }
  ImGui::DestroyContext(context);
  ui::set_scale(1.0f);
}

}  // namespace
}  // namespace bc
