/*
 * Lays children out as nested rectangles and turns those large enough into coloured tiles.
 * plan_tiles makes weighted items, has layout_tiles write one rectangle per item into a shared
 * array, then filters that array. The item's index is what ties a rectangle back to its child
 * through the recursion, so array position and child position stay the same.
 */
#include "visual/tiles.hpp"

#include <algorithm>

#include "visual/share.hpp"

namespace bc {

void layout_tiles(std::span<const TileItem> items, Rect area, bool split_width, std::span<Rect> rects) {
  const std::size_t m = items.size();
  if (m == 0) return;
  if (m == 1) {
    if (items[0].index < rects.size()) rects[items[0].index] = area;
    return;
  }
  double total = 0.0;
  for (const TileItem& item : items) total += item.weight;

  std::size_t count = m;
  double running = 0.0;
  for (std::size_t i = 0; i < m; ++i) {
    running += items[i].weight;
    // The item that reaches half the weight still belongs to the first part: 40, 30, 20, 10 splits
    // into 40, 30 and 20, 10.
    if (running >= total / 2.0) {
      count = i + 1;
      break;
    }
  }
  // Leaves at least one item for the second part. Weights 10 and 90 reach half only at the second
  // item; without the cap the first part would be the whole list again and the recursion would not
  // end.
  const std::size_t k = std::min(count, m - 1);
  double first = 0.0;
  for (std::size_t i = 0; i < k; ++i) first += items[i].weight;
  const auto f = static_cast<float>(first / total);

  Rect a = area;
  Rect b = area;
  if (split_width) {
    const float x = area.min_x + (area.max_x - area.min_x) * f;
    a.max_x = x;
    b.min_x = x;
  } else {
    const float y = area.min_y + (area.max_y - area.min_y) * f;
    a.max_y = y;
    b.min_y = y;
  }
  layout_tiles(items.first(k), a, !split_width, rects);
  layout_tiles(items.subspan(k), b, !split_width, rects);
}

std::vector<TileItem> tile_items(std::span<const TreeNode> children) {
  const std::size_t n = std::min(children.size(), MAX_TILES);
  std::vector<TileItem> items;
  items.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Empty children count as 1, so the total that layout_tiles divides by is never 0.
    const std::uint64_t weight = std::max<std::uint64_t>(children[i].size, 1);
    items.push_back({static_cast<std::uint32_t>(i), static_cast<double>(weight)});
  }
  return items;
}

std::vector<Tile> plan_tiles(std::span<const TreeNode> children, Rect view, float scale) {
  const float min_extent = scaled(MIN_TILE_EXTENT, scale);
  const float gap = scaled(1.0f, scale);
  const float label_width = scaled(LABEL_MIN_WIDTH, scale);
  const float label_height = scaled(LABEL_MIN_HEIGHT, scale);
  const std::vector<TileItem> items = tile_items(children);
  std::vector<Rect> rects(items.size(), Rect::empty());
  layout_tiles(items, view, view.width() >= view.height(), rects);

  const float reference = size_reference(children);
  std::vector<Tile> tiles;
  tiles.reserve(items.size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    // Written so that a NaN extent counts as too small.
    if (!(r.width() >= min_extent) || !(r.height() >= min_extent)) continue;
    const Rect drawn = r.shrunk(gap);
    // The colour uses the real size, not the weight raised to 1. The label test measures the
    // rectangle after the gap is taken off.
    tiles.push_back({i, drawn, heat_color(static_cast<float>(children[i].size) / reference),
                     drawn.width() > label_width && drawn.height() > label_height});
  }
  return tiles;
}

}  // namespace bc
