#pragma once
// What the keys do to the state: moving along the tree's rows, opening and
// closing folders, switching views and rescanning.
#include <vector>

#include "app/app.hpp"

namespace bc {

// The tree's rows top to bottom as the folder panel draws them: the root's
// children, each open and loaded folder followed by its own rows.
std::vector<const TreeNode*> visible_rows(const TreeNode& root);

// Carries out a key command; right after the frame's scan intake, before the panels.
void carry_out(App& app, KeyCommand command, FrameHost& host);

}  // namespace bc
