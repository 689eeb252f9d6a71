#pragma once
// The tile map: a split layout of the largest children and what each tile shows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tree/tree.hpp"
#include "visual/geometry.hpp"
#include "visual/palette.hpp"

namespace bc {

inline constexpr std::size_t MAX_TILES = 80;
// A tile narrower or lower than this (before the gap) is not shown at all.
inline constexpr float MIN_TILE_EXTENT = 2.0f;
// Labels need a drawn tile larger than this in both directions.
inline constexpr float LABEL_MIN_WIDTH = 46.0f;
inline constexpr float LABEL_MIN_HEIGHT = 24.0f;

struct TileItem {
  std::uint32_t index = 0;  // position among the folder's children
  double weight = 0.0;      // size, at least 1
};

// Splits area between the items: the largest items up to half the weight take the
// first part, the others the second, split along the width when split_width,
// recursing with the direction turned. Writes rects[item.index] for every item;
// items whose index lies outside rects are skipped.
void layout_tiles(std::span<const TileItem> items, Rect area, bool split_width, std::span<Rect> rects);

// The first MAX_TILES children as items.
std::vector<TileItem> tile_items(std::span<const TreeNode> children);

struct Tile {
  std::size_t index = 0;  // child position, also the tile's id
  Rect drawn;             // the layout rectangle less the 1-point gap
  Rgba fill;
  bool labelled = false;  // name and size fit inside
};

// The tiles to draw for children in view, in child order; tiles too small to see
// are left out. The gap and thresholds are points, multiplied by scale.
std::vector<Tile> plan_tiles(std::span<const TreeNode> children, Rect view, float scale = 1.0f);

}  // namespace bc
