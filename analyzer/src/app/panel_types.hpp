#pragma once
// What the panels are given and hand back, without the state they come from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.hpp"
#include "platform/trash.hpp"
#include "tree/drive_lists.hpp"
#include "tree/scan_progress.hpp"
#include "tree/tree.hpp"
#include "tree/u128.hpp"

namespace bc {

enum class ViewMode : std::uint8_t { Tiles = 0, Circles = 1, List = 2, Files = 3, Types = 4 };

struct TreeAction {
  enum class Kind : std::uint8_t { Toggle, Select, Open, Refresh };
  Kind kind = Kind::Select;
  Path path;
};

// What a key asks of the tree's current row; the window reads the keys. The
// other keys ask what the toolbar's controls do.
enum class KeyCommand : std::uint8_t {
  Up,        // the row above the current one
  Down,      // the row below
  Expand,    // open the current folder, or step into an open one
  Collapse,  // close the current folder, or step out to its parent
  Open,      // show the current entry in the file manager
  UpLevel,   // the parent folder, as the up button
  Refresh,   // rescan the current folder
  Delete,    // ask to move the current entry to the bin
};

// What the toolbar reads: the drive and its figures, the view and whether a
// whole-drive scan (or a removal, which keeps the drive as it is) runs.
struct ToolbarInputs {
  Path drive;
  std::vector<std::string> drives;
  bool scanning = false;
  ViewMode view = ViewMode::Tiles;
  std::uint64_t disk_total = 0;
  std::uint64_t disk_free = 0;
  // The volume's used space as the running whole-drive scan found it; 0 until then.
  std::uint64_t scan_used = 0;
};

// What the central panel reads: the tree's current folder, the drive's lists
// (none before a whole-drive scan) and the view with its state. The pointers
// stay valid while the frame is drawn.
struct CentralInputs {
  const TreeNode* root = nullptr;
  Path current;
  ViewMode view = ViewMode::Tiles;
  Path drive;
  const DriveLists* lists = nullptr;
  // The file type whose files the types view shows in place of the types.
  std::optional<std::string> type_filter;
};

// An entry the user may remove, as it was shown when its menu opened (or the
// Delete key was pressed): what is removed is this, never a later selection.
struct DeleteItem {
  Path path;
  bool is_dir = false;
  std::uint64_t size = 0;        // as shown
  bool contents_listed = false;  // a folder whose children were loaded since the program started
  bool is_link = false;          // a link, junction or mount point: removed as itself
};

// What an entry's menu reads: the entry it was opened on, and the removal it
// offers (none for the drive, its root, or an entry being scanned).
struct ItemMenuInputs {
  Path path;
  std::optional<DeleteItem> deletable;
};

// Where the removal's confirmation stands.
enum class DeleteStep : std::uint8_t {
  Checking,        // finding out whether the bin takes the entry
  Confirm,         // "to the bin?"
  CannotRecycle,   // the bin does not take it: cancel, or ask to remove it for good
  ConfirmForGood,  // the second, explicit question before removing for good
};

// What a folder about to be removed holds, counted while the user is asked: what
// leaves the counts and the types with it.
struct FolderContents {
  SubtreeCounts below;  // files and folders below it, itself not counted
  std::vector<FileType> types;
};

// What the worker finds once the user chose to remove an entry: the entry as the
// removal will reach it, and what a folder holds.
struct EntryLook {
  platform::RemovalCheck check;
  std::optional<FolderContents> contents = std::nullopt;
};

struct DeleteDialogInputs {
  DeleteItem item;
  DeleteStep step = DeleteStep::Checking;
  platform::BinRefusal refusal = platform::BinRefusal::None;  // why, at CannotRecycle
  std::uint32_t links = 1;                               // the file's names: with more, removing this one frees nothing
  std::optional<SubtreeCounts> contents = std::nullopt;  // of a folder, once counted
};

// What the status bar reads, fixed before the toolbar is drawn.
struct StatusInputs {
  bool busy = false;
  Path drive;
  bool has_root = false;
  U128 scan_ms;
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  bool counts_outdated = false;  // files and dirs are the last whole-drive scan's
  bool scanning = false;
  ScanCounts progress;    // the running job's figures so far
  float fraction = 0.0f;  // of a whole-drive scan, for its progress bar
  bool deleting = false;  // a removal runs
  // What the last removal did, until the next command.
  std::optional<std::string> delete_report;
};

}  // namespace bc
