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
  std::optional<Receiver<platform::BinRefusal>> bin_check;  // until it answers
};

struct RunningRemoval {
  DeleteItem item;
  bool to_bin = true;
  Receiver<platform::RemovalReport> rx;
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

// Opens the confirmation for the captured item and asks the host whether the bin
// takes it; nothing when it may not be removed any more.
void ask_delete(App& app, const DeleteItem& item, FrameHost& host);

// The confirmation is open at this step.
bool confirmation_at(const App& app, DeleteStep step);

// Closes the confirmation and starts removing its item.
void start_removal(App& app, bool to_bin, FrameHost& host);

// The commands a confirmation answers to; while it is open, no other command acts.
bool answers_confirmation(const Command& command);

// Takes in the bin's answer. True while it is still awaited. A worker that ends
// without one counts as a volume without a bin: the bin is never assumed.
bool take_bin_answer(App& app);

// Takes in the removal's report, with what follows it. True while it still runs.
bool take_removal_report(App& app);

}  // namespace bc
