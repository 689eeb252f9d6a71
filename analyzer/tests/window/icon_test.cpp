// The window icon decoded from the embedded PNG.
#include <gtest/gtest.h>

#include "ui/embedded.hpp"
#include "window/icon.hpp"

namespace bc {
namespace {

TEST(Icon, EmbeddedPngDecodesToTheDrawing) {
  const auto icon = window::decode_icon(embedded::window_icon_png());
  ASSERT_TRUE(icon);
  ASSERT_EQ(icon->width, 256);
  ASSERT_EQ(icon->height, 256);
  // Four bytes per pixel, row by row from the top, 262144 in all; the asserted sizes keep the
  // indexing below in bounds. Pixel (100, 128) starts at byte (128 * 256 + 100) * 4 = 131472.
  ASSERT_EQ(icon->rgba.size(), 256u * 256u * 4u);
  const auto pixel = [&](int x, int y) { return &icon->rgba[static_cast<std::size_t>((y * 256 + x) * 4)]; };
  EXPECT_EQ(pixel(0, 0)[3], 0) << "transparent outside the rounded square";
  EXPECT_EQ(pixel(255, 255)[3], 0);
  const unsigned char* top_left = pixel(40, 40);
  const unsigned char* bottom_right = pixel(215, 215);
  EXPECT_EQ(top_left[3], 255);
  EXPECT_GT(top_left[2], top_left[0]) << "blue";
  EXPECT_GT(bottom_right[0], top_left[0]) << "towards violet";
  const unsigned char* letter = pixel(100, 128);  // the stem of the B
  EXPECT_EQ(letter[0], 255);
  EXPECT_EQ(letter[1], 255);
  EXPECT_EQ(letter[2], 255);
}

// Decoding fails as a whole: half a file gives no icon rather than a half-drawn one.
TEST(Icon, DamagedPngGivesNoIcon) {
  const auto png = embedded::window_icon_png();
  EXPECT_FALSE(window::decode_icon(png.first(png.size() / 2)));
  EXPECT_FALSE(window::decode_icon(png.first(0)));
  // The first four bytes are those of the PNG signature and the fifth is not, so a right beginning
  // alone is not enough.
  const unsigned char garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(window::decode_icon(garbage));
}

}  // namespace
}  // namespace bc
