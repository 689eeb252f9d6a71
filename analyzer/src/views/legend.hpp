#pragma once
// The legend beside the tiles and the ring.
#include <optional>
#include <span>

#include "app/command.hpp"
#include "tree/tree.hpp"
#include "visual/ring.hpp"

namespace bc {

// The legend's rows for the first totals.k children, then the grey rest row.
void draw_legend(std::span<const TreeNode> children, const RingTotals& totals, std::optional<Command>& command);

}  // namespace bc
