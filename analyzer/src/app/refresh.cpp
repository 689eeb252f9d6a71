#include "app/refresh.hpp"

#include <algorithm>
#include <optional>

#include "cache/cache_file.hpp"
#include "scan/size_sum.hpp"

namespace bc {

namespace {

// The nodes from the root down to the one at path; empty when it is not in the tree.
std::vector<TreeNode*> chain_to(TreeNode& root, const Path& path) {
  std::vector<TreeNode*> chain;
  TreeNode* node = &root;
  while (node != nullptr && path_starts_with(path, node->path)) {
    chain.push_back(node);
    if (path_equal(node->path, path)) return chain;
    TreeNode* next = nullptr;
    for (TreeNode& child : node->children) {
      if (path_starts_with(path, child.path)) {
        next = &child;
        break;
      }
    }
    node = next;
  }
  return {};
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

}  // namespace

void refresh_folder(App& app, const Path& path) {
  if (!app.root || app.scanning) return;
  const TreeNode* node = find_node(*app.root, path);
  if (node == nullptr) return;
  // A file is refreshed with the folder holding it.
  const std::optional<Path> holder = node->is_dir ? std::optional<Path>(path) : parent_of(path);
  if (!holder || find_node(*app.root, *holder) == nullptr) return;
  const Path& folder = *holder;
  if (app.folder_load && path_equal(app.folder_load->path, folder)) return;
  for (const Path& queued : app.pending_refreshes) {
    if (path_equal(queued, folder)) return;
  }
  app.pending_refreshes.push_back(folder);
}

void apply_refresh(App& app, const ScanResult& result) {
  if (!app.root) return;
  // Looked up now: the tree may have changed while the folder was scanned.
  std::vector<TreeNode*> chain = chain_to(*app.root, result.root);
  if (chain.empty()) return;
  TreeNode& node = *chain.back();
  const std::uint64_t old_size = node.size;
  const std::size_t depth = chain.size() - 1;  // 0: the root itself
  if (result.disk_total != 0) {
    app.disk_total = result.disk_total;
    app.disk_free = result.disk_free;
  }

  if (result.root_unreadable) {
    // The drive itself stays: without it there is nothing to show instead.
    if (depth == 0) return;
    TreeNode& parent = *chain[depth - 1];
    if (in_folder(app.current, node.path)) app.current = parent.path;
    for (std::size_t i = 0; i < depth; ++i) chain[i]->size = resized(chain[i]->size, old_size, 0);
    const Path gone = node.path;
    std::erase_if(parent.children, [&](const TreeNode& child) { return path_equal(child.path, gone); });
  } else {
    std::vector<Path> expanded;
    collect_expanded(node, expanded);
    app.reexpand.insert(app.reexpand.end(), expanded.begin(), expanded.end());

    node.size = std::max(result.total_size, sum_sizes(result.children));
    node.children = nodes_from_entries(result.children);
    node.loaded = true;
    const std::uint64_t new_size = node.size;
    for (std::size_t i = 0; i < depth; ++i) chain[i]->size = resized(chain[i]->size, old_size, new_size);
    // A current entry right in the folder that is gone now: the folder is shown instead.
    const std::optional<Path> current_parent = parent_of(app.current);
    if (current_parent && path_equal(*current_parent, node.path) && find_node(node, app.current) == nullptr) {
      app.current = node.path;
    }
    if (depth == 0) {
      app.files = result.files;
      app.dirs = result.dirs;
      app.scan_ms = result.scan_ms;
    }
    reopen_children(app, node);
  }

  // Siblings stay largest first, as every load gives them. Bottom up: sorting a
  // level moves the nodes of the levels below it, which are done by then.
  for (std::size_t i = depth; i-- > 0;) {
    std::stable_sort(chain[i]->children.begin(), chain[i]->children.end(),
                     [](const TreeNode& a, const TreeNode& b) { return a.size > b.size; });
  }

  if (depth <= 1) save_cache(app.drive, scan_figures(app), app.exe_dir, &*app.root);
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

}  // namespace bc
