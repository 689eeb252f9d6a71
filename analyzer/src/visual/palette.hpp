#pragma once
// Every colour the views use, in the toolkit's form: 8-bit sRGB, premultiplied alpha.
#include <array>
#include <cstdint>

namespace bc {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

constexpr Rgba rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }

// Teal, green, amber, orange, red at 0, 0.25, 0.5, 0.75 and 1.
inline constexpr std::array<Rgba, 5> HEAT_STOPS = {
    rgb(63, 167, 150), rgb(124, 179, 66), rgb(232, 185, 63), rgb(226, 112, 61), rgb(214, 67, 47),
};

// The colour of a share t (a size over its reference) along HEAT_STOPS; t is
// clamped to [0, 1], and a NaN counts as 0.
Rgba heat_color(float t);

// The item at position i of a ring or legend takes SLICE_COLORS[i % 14].
inline constexpr std::array<Rgba, 14> SLICE_COLORS = {
    rgb(79, 140, 255), rgb(0, 184, 169),  rgb(255, 159, 67), rgb(238, 90, 111), rgb(155, 93, 229),
    rgb(0, 187, 249),  rgb(241, 91, 181), rgb(138, 201, 38), rgb(255, 202, 58), rgb(46, 196, 182),
    rgb(224, 113, 43), rgb(106, 76, 147), rgb(27, 154, 170), rgb(255, 105, 92),
};

inline constexpr Rgba REST_COLOR = rgb(180, 180, 180);
inline constexpr Rgba ACCENT = rgb(47, 111, 237);
inline constexpr Rgba TRACK_COLOR = rgb(232, 232, 232);
inline constexpr Rgba SELECTED_ROW_COLOR = rgb(217, 230, 255);
inline constexpr Rgba HOVER_ROW_COLOR = rgb(239, 244, 255);
// Straight about (233, 242, 255) at alpha 153.
inline constexpr Rgba LEGEND_HOVER_COLOR = {140, 145, 153, 153};

// Toolbar disk line.
inline constexpr Rgba USED_COLOR = rgb(216, 90, 44);
inline constexpr Rgba FREE_COLOR = rgb(31, 143, 111);

// Ring chart.
inline constexpr Rgba RING_SEPARATOR_COLOR = rgb(255, 255, 255);
inline constexpr Rgba RING_TOTAL_COLOR = rgb(70, 70, 70);
inline constexpr Rgba RING_CAPTION_COLOR = rgb(140, 140, 140);

// Tiles.
inline constexpr Rgba TILE_OUTLINE_COLOR = rgb(255, 255, 255);
inline constexpr Rgba TILE_NAME_COLOR = rgb(255, 255, 255);
// White at opacity 210, as the toolkit builds it in linear light.
inline constexpr Rgba TILE_SIZE_COLOR = {234, 234, 234, 210};

}  // namespace bc
