#include "app/scan_intake.hpp"

#include <algorithm>

#include "app/refresh.hpp"
#include "cache/cache_file.hpp"
#include "cache/lists_file.hpp"
#include "tree/size_sum.hpp"

namespace bc {

TreeNode root_from_result(const ScanResult& result) {
  TreeNode root = root_node(result.root);
  root.size = std::max(result.total_size, sum_sizes(result.children));
  root.children = nodes_from_entries(result.children);
  root.loaded = true;
  return root;
}

namespace {

void start_folder_scan(App& app, Path path, bool refresh) {
  app.folder_shown = {};
  ScanOptions options;
  options.folder_scan = true;
  ScanReceiver rx = spawn_scan(path, std::move(options));
  app.folder_load = FolderLoad{std::move(path), std::move(rx), refresh};
}

}  // namespace

bool take_whole_drive_result(App& app) {
  if (!app.scan_rx) return false;
  Received<ScanResult> received = try_recv(*app.scan_rx);
  if (received.status == RecvStatus::Empty) return true;
  // The last reading, equal to the result's figures once it has arrived.
  follow_progress(app);
  app.scanning = false;
  app.scan_rx.reset();
  if (received.status == RecvStatus::Closed) return false;

  const ScanResult& result = *received.message;
  app.root = root_from_result(result);
  app.current = result.root;
  app.figures = figures_of(result);
  app.scanned_unix = unix_now();
  app.lists = result.lists;
  app.lists->floor = floor_of(app.lists->largest);
  app.folder_types.clear();
  // The walk kept each root folder's types: a refresh of one is measured against them.
  for (const ScanEntry& child : result.children) {
    if (child.types) app.folder_types.push_back(FolderTypes{child.path, *child.types});
  }
  save_cache(app.drive, app.figures, app.scanned_unix, app.exe_dir, &*app.root);
  save_lists(app.drive, app.scanned_unix, app.exe_dir, *app.lists);
  return false;
}

bool take_folder_result(App& app) {
  if (!app.folder_load) return false;
  Received<ScanResult> received = try_recv(app.folder_load->rx);
  if (received.status == RecvStatus::Empty) return true;
  follow_progress(app);
  if (received.status == RecvStatus::Message && app.root) {
    const ScanResult& result = *received.message;
    // Looked up now, in whatever tree there is: a whole-drive result may have
    // replaced the one the folder was opened in.
    if (app.folder_load->refresh || result.root_found != RootFound::Folder) {
      // A folder that is no folder any more is what a rescan would make of it.
      apply_refresh(app, result);
    } else if (TreeNode* node = find_node(*app.root, app.folder_load->path)) {
      node->children = nodes_from_entries(result.children);
      node->loaded = true;
      node->counted = SubtreeCounts{result.files, result.dirs};
      if (app.lists) note_folder_types(app.folder_types, result);
      reopen_children(app, *node);
    }
  }
  app.folder_load.reset();
  drop_what_will_not_load(app);
  return false;
}

void start_next_folder_scan(App& app) {
  // Asked for by hand, so ahead of the loads.
  while (!app.folder_load && !app.pending_refreshes.empty()) {
    Path path = std::move(app.pending_refreshes.front());
    app.pending_refreshes.erase(app.pending_refreshes.begin());
    if (app.root && find_node(*app.root, path) != nullptr) start_folder_scan(app, std::move(path), true);
  }
  bool dropped = false;
  while (!app.folder_load && !app.pending_loads.empty()) {
    Path path = std::move(app.pending_loads.back());
    app.pending_loads.pop_back();
    const TreeNode* node = app.root ? find_node(*app.root, path) : nullptr;
    if (node != nullptr && node->expanded && !node->loaded) {
      start_folder_scan(app, std::move(path), false);
    } else {
      dropped = true;
    }
  }
  if (dropped) drop_what_will_not_load(app);
}

}  // namespace bc
