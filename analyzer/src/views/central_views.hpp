#pragma once
// The three views of the central panel and the circles' legend. Each draws into
// the current window from the cursor on, over all the space left, and puts the
// path of a clicked entry into open_request.
#include <optional>
#include <span>

#include "scan/tree.hpp"
#include "visual/ring.hpp"

namespace bc {

void draw_tiles_view(std::span<const TreeNode> children, std::optional<Path>& open_request);
void draw_circles_view(std::span<const TreeNode> children, std::optional<Path>& open_request);
void draw_list_view(std::span<const TreeNode> children, std::optional<Path>& open_request);

// The legend's rows for the first totals.k children, then the grey rest row.
void draw_legend(std::span<const TreeNode> children, const RingTotals& totals, std::optional<Path>& open_request);

}  // namespace bc
