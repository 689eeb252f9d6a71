#pragma once
// The window's one state object and its frame update.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/command.hpp"
#include "app/deletion.hpp"
#include "app/folder_lists.hpp"
#include "app/frame_host.hpp"
#include "app/lists_intake.hpp"
#include "app/navigation.hpp"
#include "app/panel_types.hpp"
#include "cache/startup.hpp"
#include "platform/paths.hpp"
#include "scan/scan_job.hpp"
#include "tree/drive_lists.hpp"
#include "tree/scan_figures.hpp"
#include "tree/tree.hpp"
#include "tree/u128.hpp"

namespace bc {

struct FolderLoad {
  Path path;
  ScanReceiver rx;
  bool refresh = false;  // a rescan of a loaded folder, not its first load
};

inline constexpr std::chrono::milliseconds IDLE_FRAME_INTERVAL{120};

class App {
 public:
  // The application creator. (Named create: "new" is a keyword in C++.)
  static App create();
  static App create(const StartupEnv& env);

  // One frame, in this order:
  //  - take in the whole-drive scan's result, if one has arrived: the tree, the
  //    figures and the cache file;
  //  - take in the lists read beside the cache at start, once they are;
  //  - take in the folder scan's result;
  //  - take in the bin's answer to an open confirmation, and a removal's report
  //    with what follows it (a refresh it queues starts in this frame);
  //  - start the next queued folder scan;
  //  - carry out the key command, unless the About window is open;
  //  - fix the status bar's inputs, then draw the toolbar and carry out its
  //    command (the rest of its row already drew what the command leaves);
  //  - draw the status bar;
  //  - draw the folder panel, then carry out its command;
  //  - draw the central panel, then carry out its command;
  //  - draw an entry's menu while it is open, then carry out its command;
  //  - draw the removal's confirmation while it is open, then carry out its
  //    command; while it is open no other command acts;
  //  - draw the About window while it is open, then carry out its command.
  // Every command is carried out by carry_out (app/command.hpp), right after the
  // panel that handed it back, so the panels drawn later show it in this frame.
  // Returns how soon the next frame is wanted: zero while a scan job, the bin's
  // answer or a removal is outstanding, IDLE_FRAME_INTERVAL otherwise.
  std::chrono::milliseconds update(FrameHost& host);

  void start_scan(const Path& drive_path);
  void request_load(const Path& folder);

  Path drive;
  std::vector<std::string> drives;
  Path current;
  Path exe_dir;
  std::optional<TreeNode> root;
  ScanFigures figures;
  // The drive's largest files and file types, paths relative to the drive; none
  // before the first whole-drive scan since start unless the cache kept them.
  std::optional<DriveLists> lists;
  // What each folder scanned since the lists came held by type: what its next
  // refresh takes back out of the lists' types.
  std::vector<FolderTypes> folder_types;
  // The lists kept beside the cache the window started from, until they are read.
  std::optional<ListsIntake> lists_intake;
  // When the tree's whole-drive scan ended (or the cache file says it did): a
  // refresh that rewrites the cache file keeps it.
  std::uint64_t scanned_unix = 0;
  bool scanning = false;
  std::optional<ScanReceiver> scan_rx;
  std::optional<FolderLoad> folder_load;
  std::vector<Path> pending_loads;
  std::vector<Path> pending_refreshes;  // first asked, first scanned
  // Folders that were expanded below a refreshed one: opened again as their parents load.
  std::vector<Path> reexpand;
  // The running jobs' figures as last shown: a reading never shows lower.
  ScanCounts scan_shown;
  ScanCounts folder_shown;
  std::uint64_t scan_allocated = 0;  // the space on disk of what the whole-drive scan has counted
  // The volume's used space as the whole-drive scan's job found it; 0 until then.
  std::uint64_t scan_used = 0;
  // How whole-drive scans run (tests put in a volume of their own); its progress stays unset.
  ScanOptions scan_options;
  ViewMode view = ViewMode::Tiles;
  std::optional<std::string> type_filter;  // the types view shows this type's files
  bool show_about = false;
  // An entry's menu as it was opened.
  std::optional<ItemMenuInputs> item_menu;
  std::optional<DeleteConfirmation> confirmation;
  std::optional<RunningRemoval> removal;
  // The volume asked again after a removal, until it answers.
  std::optional<Receiver<std::optional<platform::VolumeFigures>>> volume_query;
  // What the last removal did, until the next command.
  std::optional<std::string> delete_report;
};

// Takes the running jobs' figures into scan_shown, scan_allocated and folder_shown,
// never lowering them, and the volume's used space into scan_used once the job has it.
void follow_progress(App& app);

// What the toolbar is given: the state's drive, figures and view.
ToolbarInputs toolbar_inputs(const App& app);

// What the central panel is given: the tree, the lists and the view's state.
CentralInputs central_inputs(const App& app);

}  // namespace bc
