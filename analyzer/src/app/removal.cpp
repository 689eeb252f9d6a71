#include "app/removal.hpp"

#include <algorithm>
#include <optional>

#include "app/folder_lists.hpp"
#include "app/refresh.hpp"

namespace bc {

namespace {

using platform::RemovalOutcome;

bool gone(RemovalOutcome outcome) {
  return outcome == RemovalOutcome::Recycled || outcome == RemovalOutcome::Destroyed ||
         outcome == RemovalOutcome::NotFound;
}

// A folder of the tree other than the drive's root: rescanning the root would
// rescan the whole drive.
bool refreshable(const App& app, const Path& folder) {
  return !path_equal(folder, app.root->path) && find_node(*app.root, folder) != nullptr;
}

void refresh_if_shown(App& app, const std::optional<Path>& folder) {
  if (folder && refreshable(app, *folder)) refresh_folder(app, *folder);
}

// The entry itself, whatever is at its place now: a scan of its path shows a
// file or link there as that entry, also right in the drive.
void refresh_entry(App& app, const Path& path) {
  if (!refreshable(app, path)) return;
  const auto same = [&](const Path& queued) { return path_equal(queued, path); };
  if (std::none_of(app.pending_refreshes.begin(), app.pending_refreshes.end(), same)) {
    app.pending_refreshes.push_back(path);
  }
}

// A folder never scanned alone is known by what was counted before it went:
// the tree and the types take exactly that out, as if it had been loaded.
void take_counted(App& app, const Path& folder, const FolderContents& contents) {
  TreeNode* node = find_node(*app.root, folder);
  if (node != nullptr && node->is_dir && !node->counted) node->counted = contents.below;
  const auto own = [&](const FolderTypes& b) { return path_equal(b.folder, folder); };
  if (app.lists && std::none_of(app.folder_types.begin(), app.folder_types.end(), own)) {
    app.folder_types.push_back(FolderTypes{folder, contents.types});
  }
}

void leave_view(App& app, const DeleteItem& item) {
  const bool in_tree = find_node(*app.root, item.path) != nullptr;
  const std::optional<Path> parent = parent_of(item.path);
  // apply_refresh writes the files itself for an entry right in the drive.
  const bool saved_by_refresh = in_tree && parent && path_equal(*parent, app.root->path);
  // A file's type is taken out here: no folder's baseline holds it apart.
  if (app.lists && !item.is_dir) drop_gone_file(*app.lists, app.folder_types, app.drive, item.path, item.size);
  if (in_tree) {
    ScanResult nothing;
    nothing.root = item.path;
    nothing.root_found = RootFound::Nothing;
    apply_refresh(app, nothing);
    drop_what_will_not_load(app);
  } else if (!item.is_dir) {
    drop_unlisted_file(app, item.path, item.size);
  }
  if (!saved_by_refresh) save_drive(app);
}

}  // namespace

void follow_removal(App& app, const DeleteItem& item, const platform::RemovalReport& report,
                    const std::optional<FolderContents>& contents) {
  // Another drive may have been chosen while the removal ran: its tree is not here yet.
  if (!app.root || !path_equal(app.root->path, app.drive)) return;
  const std::optional<Path> below = path_below(app.drive, item.path);
  if (!below || below->empty()) return;

  const std::optional<Path> parent = parent_of(item.path);
  if (gone(report.outcome)) {
    if (contents) take_counted(app, item.path, *contents);
    leave_view(app, item);
    refresh_if_shown(app, parent);
    return;
  }
  // A folder above that became a link shows as that link once its parent is scanned.
  if (report.outcome == RemovalOutcome::PathChanged) {
    refresh_if_shown(app, parent);
    return;
  }
  if (report.outcome == RemovalOutcome::Replaced || report.outcome == RemovalOutcome::OtherDevice) {
    refresh_entry(app, item.path);
    return;
  }
  const TreeNode* node = find_node(*app.root, item.path);
  if (node != nullptr && node->is_dir && node->loaded) {
    refresh_folder(app, item.path);
  } else {
    refresh_if_shown(app, parent);
  }
}

}  // namespace bc
