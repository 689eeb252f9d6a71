#include "app/app.hpp"

#include <algorithm>

#include "app/scan_intake.hpp"
#include "app/status_line.hpp"
#include "visual/drive_list_rows.hpp"

namespace bc {

namespace {

ScanCounts at_least(const ScanCounts& shown, const ScanCounts& now) {
  return {std::max(shown.files, now.files), std::max(shown.dirs, now.dirs), std::max(shown.bytes, now.bytes)};
}

}  // namespace

void follow_progress(App& app) {
  if (app.scan_rx) {
    app.scan_shown = at_least(app.scan_shown, app.scan_rx->progress());
    app.scan_allocated = std::max(app.scan_allocated, app.scan_rx->allocated());
    if (const std::uint64_t used = app.scan_rx->volume_used()) app.scan_used = used;
  }
  if (app.folder_load) app.folder_shown = at_least(app.folder_shown, app.folder_load->rx.progress());
}

App App::create() { return create(machine_startup_env()); }

App App::create(const StartupEnv& env) {
  App app;
  app.exe_dir = env.exe_dir;
  app.drives = env.drives;
  StartupPlan plan = plan_startup(env);
  app.drive = plan.drive;
  app.current = app.drive;
  if (!plan.root) {
    app.start_scan(app.drive);
    return app;
  }
  app.figures = plan.figures;
  app.scanned_unix = plan.saved_unix;
  app.root = std::move(plan.root);
  // Read beside the window: they arrive a few frames later (take_lists_answer).
  if (plan.lists_owner) app.lists_intake = read_lists_apart(app.exe_dir, *plan.lists_owner);
  return app;
}

std::chrono::milliseconds App::update(FrameHost& host) {
  // When what is taken in below takes the last listed file of the type shown, the types view shows all types again.
  const bool type_listed = type_filter && lists && has_file_of_type(lists->largest, *type_filter);
  bool polled_empty = take_whole_drive_result(*this);
  polled_empty = take_lists_answer(*this) || polled_empty;
  // A folder's result waits for a removal's report too, so that nothing rewrites
  // the cache file before the removal is applied.
  if (!removal) polled_empty = take_folder_result(*this) || polled_empty;
  polled_empty = take_check_answer(*this) || polled_empty;
  polled_empty = take_removal_report(*this, host) || polled_empty;
  polled_empty = take_volume_answer(*this) || polled_empty;
  // A scan beside a removal could still see the entry after it has left the
  // tree: queued folder scans wait for the removal's report.
  if (!removal) start_next_folder_scan(*this);
  if (type_listed && type_filter && !(lists && has_file_of_type(lists->largest, *type_filter))) type_filter.reset();

  follow_progress(*this);

  // Before the panels, so they show what the key did in this same frame.
  if (const std::optional<Command> key = host.key_command(); key && !show_about) carry_out(*this, *key, host);

  // Fixed before the toolbar runs: a rescan clicked in this frame shows from the next.
  const StatusInputs status{.busy = folder_load.has_value() || scanning || removal.has_value(),
                            .drive = drive,
                            .has_root = root.has_value(),
                            .scan_ms = figures.scan_ms,
                            .files = figures.files,
                            .dirs = figures.dirs,
                            .counts_outdated = figures.counts_outdated,
                            .scanning = scanning,
                            .progress = scanning ? scan_shown : folder_shown,
                            .fraction = scan_fraction(scan_allocated, scan_used, false),
                            .deleting = removal.has_value(),
                            .delete_report = delete_report};

  if (const std::optional<Command> command = host.toolbar(toolbar_inputs(*this))) carry_out(*this, *command, host);
  host.status_bar(status);

  // Before the central panel, so a folder chosen in the tree shows in this frame.
  if (const std::optional<Command> command = host.folder_panel(drive, root ? &*root : nullptr, current)) {
    carry_out(*this, *command, host);
  }
  if (const std::optional<Command> command = host.central_panel(central_inputs(*this))) {
    carry_out(*this, *command, host);
  }
  if (item_menu) {
    if (const std::optional<Command> command = host.item_menu(*item_menu)) carry_out(*this, *command, host);
  }
  if (confirmation) {
    const DeleteDialogInputs inputs{
        confirmation->item, confirmation->step, confirmation->refusal, confirmation->links,
        confirmation->contents ? std::optional<SubtreeCounts>(confirmation->contents->below) : std::nullopt};
    if (const std::optional<Command> command = host.delete_dialog(inputs)) carry_out(*this, *command, host);
  }
  if (show_about) {
    if (const std::optional<Command> command = host.about_window()) carry_out(*this, *command, host);
  }

  // A request queued in this frame counts too: its scan starts with the next frame.
  const bool outstanding =
      polled_empty || scanning || folder_load.has_value() || !pending_loads.empty() || !pending_refreshes.empty();
  return outstanding ? std::chrono::milliseconds(0) : IDLE_FRAME_INTERVAL;
}

void App::start_scan(const Path& drive_path) {
  Path target = drive_path;  // the argument may live in what is cleared below
  pending_loads.clear();
  pending_refreshes.clear();
  reexpand.clear();
  folder_load.reset();  // abandons a folder scan in flight
  if (!path_equal(target, drive)) {
    // Another drive's lists would show as this one's until its scan ends, and so
    // would a type chosen among them.
    lists.reset();
    folder_types.clear();
    type_filter.reset();
  }
  drive = target;
  scanning = true;
  scan_shown = {};
  scan_allocated = 0;
  scan_used = 0;
  scan_rx = spawn_scan(target, scan_options);
}

ToolbarInputs toolbar_inputs(const App& app) {
  // The drive is not rescanned or changed while an entry of it is being removed.
  return {app.drive,
          app.drives,
          app.scanning || app.removal.has_value(),
          app.view,
          app.figures.disk_total,
          app.figures.disk_free,
          app.scan_used};
}

CentralInputs central_inputs(const App& app) {
  return {app.root ? &*app.root : nullptr,   app.current,    app.view, app.drive,
          app.lists ? &*app.lists : nullptr, app.type_filter};
}

void App::request_load(const Path& folder) {
  if (folder_load && path_equal(folder_load->path, folder)) return;
  for (const Path& queued : pending_loads) {
    if (path_equal(queued, folder)) return;
  }
  pending_loads.push_back(folder);
}

}  // namespace bc
