/*
 * Chooses glyphs by sorting them on their last frame and cutting the list at a budget.
 */
#include "ui/glyph_retention.hpp"

#include <algorithm>

namespace bc::ui {

std::vector<ImWchar> glyphs_to_keep(std::span<const ImWchar> chars,
                                    const std::function<std::uint32_t(ImWchar)>& last_drawn, std::uint32_t frame,
                                    std::size_t budget) {
  struct Drawn {
    std::uint32_t when;
    ImWchar c;
  };
  std::vector<Drawn> drawn;
  drawn.reserve(chars.size());
  for (const ImWchar c : chars) drawn.push_back({last_drawn(c), c});
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.when > b.when; });
  std::vector<ImWchar> kept;
  for (const Drawn& d : drawn) {
    // With budget 2, frame 9 and stamps 9, 9, 9, 7, all three 9s stay and the 7 ends the loop.
    if (d.when != frame && kept.size() >= budget) break;
    kept.push_back(d.c);
  }
  std::sort(kept.begin(), kept.end());
  // Duplicates are adjacent after the sort; until here each used up budget.
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

}  // namespace bc::ui
