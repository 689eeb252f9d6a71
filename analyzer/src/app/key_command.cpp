#include "app/key_command.hpp"

#include <cstddef>
#include <optional>

namespace bc {

namespace {

void add_rows(const TreeNode& node, std::vector<const TreeNode*>& rows) {
  for (const TreeNode& child : node.children) {
    rows.push_back(&child);
    if (child.is_dir && child.expanded && child.loaded) add_rows(child, rows);
  }
}

// Where current stands among the rows: on a row, or just below the row of the
// open folder nearest to it (current hidden in a closed folder), or above them all.
struct RowPlace {
  std::optional<std::size_t> row;
  bool on_row = false;
};

RowPlace place_of(const std::vector<const TreeNode*>& rows, const Path& current) {
  RowPlace place;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (path_equal(rows[i]->path, current)) return {i, true};
    // Later rows are deeper: the last ancestor found is the nearest.
    if (path_starts_with(current, rows[i]->path)) place.row = i;
  }
  return place;
}

std::optional<std::size_t> step(const RowPlace& place, std::size_t count, bool down) {
  if (down) {
    const std::size_t next = place.row ? *place.row + 1 : 0;
    return next < count ? std::optional<std::size_t>(next) : std::nullopt;
  }
  if (!place.row) return std::nullopt;
  if (!place.on_row) return place.row;  // up from a hidden entry: its open ancestor
  return *place.row > 0 ? std::optional<std::size_t>(*place.row - 1) : std::nullopt;
}

TreeNode* current_node(App& app) { return app.root ? find_node(*app.root, app.current) : nullptr; }

}  // namespace

std::vector<const TreeNode*> visible_rows(const TreeNode& root) {
  std::vector<const TreeNode*> rows;
  add_rows(root, rows);
  return rows;
}

void move_along_rows(App& app, bool down) {
  if (!app.root) return;
  const std::vector<const TreeNode*> rows = visible_rows(*app.root);
  // Moving only marks the row: queueing a scan for every folder passed on the way
  // would walk them all. Right opens and loads.
  if (const auto target = step(place_of(rows, app.current), rows.size(), down)) app.current = rows[*target]->path;
}

void expand_current(App& app) {
  TreeNode* node = current_node(app);
  if (node == nullptr || !node->is_dir) return;
  if (!node->expanded) {
    node->expanded = true;
    if (!node->loaded) app.request_load(node->path);
    return;
  }
  if (node->loaded && !node->children.empty()) app.current = node->children.front().path;
}

void collapse_current(App& app) {
  TreeNode* node = current_node(app);
  // The root has no row: it is never closed.
  if (node != nullptr && node != &*app.root && node->is_dir && node->expanded) {
    node->expanded = false;
    return;
  }
  if (can_go_up(app.current, app.drive)) {
    if (const std::optional<Path> parent = parent_of(app.current)) app.current = *parent;
  }
}

}  // namespace bc
