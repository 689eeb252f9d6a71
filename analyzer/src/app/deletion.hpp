#pragma once
// Removing an entry the user chose: its menu, the confirmation and the removal
// running on a worker. What the tree and the lists do afterwards is removal.hpp's.
#include <optional>

#include "app/frame_host.hpp"
#include "app/panel_types.hpp"
#include "platform/paths.hpp"
#include "platform/trash.hpp"
#include "scan/channel.hpp"

namespace bc {

class App;

// The confirmation while it is open, for the entry as it was captured.
struct DeleteConfirmation {
  DeleteItem item;
  DeleteStep step = DeleteStep::Checking;
  platform::BinRefusal refusal = platform::BinRefusal::None;
  std::optional<Receiver<EntryLook>> check;  // until it answers
  // The entry as the check found it: the removal acts on this one only.
  std::optional<platform::EntryIdentity> identity = std::nullopt;
  std::uint32_t links = 1;
  std::optional<FolderContents> contents = std::nullopt;
};

struct RunningRemoval {
  DeleteItem item;
  bool to_bin = true;
  Receiver<platform::RemovalReport> rx;
  std::uint32_t links = 1;
  std::optional<FolderContents> contents = std::nullopt;
};

// The entry at path as it is shown now, if the user may remove it: a node of the
// tree, or a file of the largest-files list below a folder not loaded. None for
// the drive itself, a path outside it, while a whole-drive scan or another
// removal runs, and while a folder on one line with the entry (it, one above it
// or one below it) is scanned or queued for a scan.
std::optional<DeleteItem> deletable_item(const App& app, const Path& path);

// The menu opens whether or not the entry may be removed: showing it in the file
// manager always works.
void open_item_menu(App& app, const Path& path);

// Opens the confirmation for the captured item and has the host look at the entry
// and whether the bin takes it; nothing when it may not be removed any more.
void ask_delete(App& app, const DeleteItem& item, FrameHost& host);

// The confirmation is open at this step.
bool confirmation_at(const App& app, DeleteStep step);

// Closes the confirmation and starts removing its item.
void start_removal(App& app, bool to_bin, FrameHost& host);

// The commands a confirmation answers to; while it is open, no other command acts.
bool answers_confirmation(const Command& command);

// Takes in the check's answer. True while it is still awaited. An entry the
// check refused, or a worker that ended without an answer (no identity, so
// nothing could be removed), closes the confirmation, says why, and is
// refreshed as after a failed removal.
bool take_check_answer(App& app);

// Takes in the removal's report, with what follows it, and asks the volume
// again: what was removed for good is free now. True while it still runs.
bool take_removal_report(App& app, FrameHost& host);

// Takes the volume's answer into the disk line. True while it is awaited.
bool take_volume_answer(App& app);

}  // namespace bc
