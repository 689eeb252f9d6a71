#pragma once
// The window icon: the embedded PNG decoded to RGBA pixels.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bc::window {

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

// None when the bytes are no decodable image; the window then has no icon.
std::optional<IconImage> decode_icon(std::span<const unsigned char> png);

}  // namespace bc::window
