#include "app/refresh.hpp"

#include <algorithm>
#include <optional>

#include "cache/cache_file.hpp"
#include "cache/lists_file.hpp"
#include "tree/size_sum.hpp"

namespace bc {

namespace {

// The nodes from the root down to the deepest one that path starts with; empty
// when it is not below the root.
std::vector<TreeNode*> nodes_above(TreeNode& root, const Path& path) {
  std::vector<TreeNode*> chain;
  TreeNode* node = &root;
  while (node != nullptr && path_starts_with(path, node->path)) {
    chain.push_back(node);
    if (path_equal(node->path, path)) break;
    TreeNode* next = nullptr;
    for (TreeNode& child : node->children) {
      if (path_starts_with(path, child.path)) {
        next = &child;
        break;
      }
    }
    node = next;
  }
  return chain;
}

// The nodes from the root down to the one at path; empty when it is not in the tree.
std::vector<TreeNode*> chain_to(TreeNode& root, const Path& path) {
  std::vector<TreeNode*> chain = nodes_above(root, path);
  if (chain.empty() || !path_equal(chain.back()->path, path)) return {};
  return chain;
}

// Siblings stay largest first, as every load gives them. Bottom up: sorting a
// level moves the nodes of the levels below it, which are done by then.
void sort_along(const std::vector<TreeNode*>& chain, std::size_t levels) {
  for (std::size_t i = levels; i-- > 0;) {
    std::stable_sort(chain[i]->children.begin(), chain[i]->children.end(),
                     [](const TreeNode& a, const TreeNode& b) { return a.size > b.size; });
  }
}

std::uint64_t resized(std::uint64_t size, std::uint64_t old_part, std::uint64_t new_part) {
  if (new_part >= old_part) return saturating_add(size, new_part - old_part);
  return size - std::min(size, old_part - new_part);
}

void collect_expanded(const TreeNode& node, std::vector<Path>& out) {
  for (const TreeNode& child : node.children) {
    if (!child.is_dir) continue;
    if (child.expanded) out.push_back(child.path);
    collect_expanded(child, out);
  }
}

bool in_folder(const Path& path, const Path& folder) { return path_starts_with(path, folder); }

// An entry's own share of the counts: a folder is one folder and what lies below.
std::optional<SubtreeCounts> own_counts(const TreeNode& node) {
  if (!node.is_dir) return SubtreeCounts{1, 0};
  if (!node.counted) return std::nullopt;
  return SubtreeCounts{node.counted->files, node.counted->dirs + 1};
}

bool contains(const std::vector<Path>& paths, const Path& path) {
  return std::any_of(paths.begin(), paths.end(), [&](const Path& p) { return path_equal(p, path); });
}

bool loading(const App& app, const Path& folder) {
  return (app.folder_load && path_equal(app.folder_load->path, folder)) || contains(app.pending_loads, folder);
}

// A folder whose load is on its way: its missing children may still come.
bool awaits_load(const App& app, const TreeNode& node) {
  return node.is_dir && node.expanded && !node.loaded && loading(app, node.path);
}

void drop_stale_reexpand(App& app) {
  // A folder waits for its parent's load, or for its parent to be opened again
  // first; until nothing more drops out.
  for (bool dropped = true; dropped;) {
    dropped = false;
    std::vector<Path> kept;
    for (Path& path : app.reexpand) {
      const std::optional<Path> parent = parent_of(path);
      const TreeNode* node = parent && app.root ? find_node(*app.root, *parent) : nullptr;
      const bool waits = parent && (contains(app.reexpand, *parent) || (node != nullptr && awaits_load(app, *node)));
      if (waits) {
        kept.push_back(std::move(path));
      } else {
        dropped = true;
      }
    }
    app.reexpand = std::move(kept);
  }
}

void fit_current(App& app) {
  if (!app.root || !in_folder(app.current, app.root->path)) return;
  Path nearest = app.current;
  const TreeNode* node = find_node(*app.root, nearest);
  while (node == nullptr) {
    std::optional<Path> parent = parent_of(nearest);
    if (!parent) return;
    nearest = std::move(*parent);
    node = find_node(*app.root, nearest);
  }
  if (path_equal(nearest, app.current) || awaits_load(app, *node)) return;
  app.current = nearest;
}

}  // namespace

void refresh_folder(App& app, const Path& path) {
  if (!app.root || app.scanning) return;
  const TreeNode* node = find_node(*app.root, path);
  if (node == nullptr) return;
  // A file is refreshed with the folder holding it.
  const std::optional<Path> holder = node->is_dir ? std::optional<Path>(path) : parent_of(path);
  if (!holder || find_node(*app.root, *holder) == nullptr) return;
  const Path& folder = *holder;
  if (path_equal(folder, app.root->path)) {
    app.start_scan(app.drive);
    return;
  }
  if (app.folder_load && path_equal(app.folder_load->path, folder)) return;
  if (contains(app.pending_refreshes, folder)) return;
  app.pending_refreshes.push_back(folder);
}

void apply_refresh(App& app, const ScanResult& result) {
  if (!app.root) return;
  // Looked up now: the tree may have changed while the folder was scanned.
  std::vector<TreeNode*> chain = chain_to(*app.root, result.root);
  if (chain.empty()) return;
  const std::size_t depth = chain.size() - 1;  // 0: the root itself
  // The drive itself stays: without it there is nothing to show instead.
  if (depth == 0 && (result.root_found != RootFound::Folder || result.root_unreadable)) return;
  TreeNode& node = *chain.back();
  const std::uint64_t old_size = node.size;
  const std::optional<SubtreeCounts> old_counts = own_counts(node);
  if (result.disk_total != 0) {
    app.figures.disk_total = result.disk_total;
    app.figures.disk_free = result.disk_free;
  }

  std::uint64_t new_size = 0;
  SubtreeCounts new_counts;
  switch (result.root_found) {
    case RootFound::Nothing: {
      TreeNode& parent = *chain[depth - 1];
      const Path gone = node.path;
      std::erase_if(parent.children, [&](const TreeNode& child) { return path_equal(child.path, gone); });
      break;
    }
    case RootFound::Entry:
      node.is_dir = false;
      node.size = new_size = result.total_size;
      node.children.clear();
      node.loaded = false;
      node.expanded = false;
      node.counted.reset();
      new_counts = {1, 0};
      break;
    case RootFound::Folder: {
      // One that could not be opened comes back empty, as a rescan would show it.
      std::vector<Path> expanded;
      collect_expanded(node, expanded);
      app.reexpand.insert(app.reexpand.end(), expanded.begin(), expanded.end());
      node.size = new_size = std::max(result.total_size, sum_sizes(result.children));
      node.children = nodes_from_entries(result.children);
      node.loaded = true;
      node.counted = SubtreeCounts{result.files, result.dirs};
      new_counts = {result.files, result.dirs + 1};
      reopen_children(app, node);
      break;
    }
  }
  for (std::size_t i = 0; i < depth; ++i) chain[i]->size = resized(chain[i]->size, old_size, new_size);

  if (depth == 0) {
    app.figures.files = result.files;
    app.figures.dirs = result.dirs;
    app.figures.scan_ms = result.scan_ms;
    app.figures.counts_outdated = false;
  } else if (old_counts) {
    app.figures.files = resized(app.figures.files, old_counts->files, new_counts.files);
    app.figures.dirs = resized(app.figures.dirs, old_counts->dirs, new_counts.dirs);
    for (std::size_t i = 1; i < depth; ++i) {
      if (std::optional<SubtreeCounts>& counted = chain[i]->counted) {
        counted->files = resized(counted->files, old_counts->files, new_counts.files);
        counted->dirs = resized(counted->dirs, old_counts->dirs, new_counts.dirs);
      }
    }
  } else {
    // What changed is unknown: so are the counts of the folders above it now,
    // and the drive's say so.
    for (std::size_t i = 1; i < depth; ++i) chain[i]->counted.reset();
    app.figures.counts_outdated = true;
  }

  sort_along(chain, depth);

  if (app.lists) refresh_folder_lists(*app.lists, app.folder_types, app.drive, result);

  if (depth <= 1) save_drive(app);
}

void drop_unlisted_file(App& app, const Path& file, std::uint64_t size) {
  if (!app.root) return;
  const std::vector<TreeNode*> chain = nodes_above(*app.root, file);
  if (chain.empty() || path_equal(chain.back()->path, file)) return;
  for (TreeNode* node : chain) node->size = resized(node->size, size, 0);
  app.figures.files = resized(app.figures.files, 1, 0);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    if (std::optional<SubtreeCounts>& counted = chain[i]->counted) counted->files = resized(counted->files, 1, 0);
  }
  sort_along(chain, chain.size() - 1);
}

void save_drive(const App& app) {
  if (!app.root) return;
  save_cache(app.drive, app.figures, app.scanned_unix, app.exe_dir, &*app.root);
  if (app.lists) save_lists(app.drive, app.scanned_unix, app.exe_dir, *app.lists);
}

void reopen_children(App& app, TreeNode& folder) {
  if (app.reexpand.empty()) return;
  for (TreeNode& child : folder.children) {
    const auto it = std::find_if(app.reexpand.begin(), app.reexpand.end(),
                                 [&](const Path& p) { return path_equal(p, child.path); });
    if (it == app.reexpand.end()) continue;
    app.reexpand.erase(it);
    child.expanded = true;
    if (!child.loaded) app.request_load(child.path);
  }
}

void drop_what_will_not_load(App& app) {
  drop_stale_reexpand(app);
  fit_current(app);
}

}  // namespace bc
