#pragma once
// What the arrow keys do to the state: moving along the tree's rows, opening and
// closing folders.
#include <vector>

#include "app/app.hpp"

namespace bc {

// The tree's rows top to bottom as the folder panel draws them: the root's
// children, each open and loaded folder followed by its own rows.
std::vector<const TreeNode*> visible_rows(const TreeNode& root);

// The row above or below the current one becomes current.
void move_along_rows(App& app, bool down);
// Opens the current folder, or steps into it when open already.
void expand_current(App& app);
// Closes the current folder, or steps out to its parent when closed already.
void collapse_current(App& app);

}  // namespace bc
