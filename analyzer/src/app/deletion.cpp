/*
 * Carries an entry from its menu to its removal through optional fields of App, each set while its
 * stage lasts. ask_delete opens the confirmation and has the host check the entry;
 * take_check_answer then turns the answer into a question, or closes the confirmation on a
 * refusal. start_removal swaps the confirmation for a running removal, and take_removal_report
 * passes its report on and asks the volume for new figures. The take functions poll their channel
 * without waiting and return true only while the answer is still to come.
 */
#include "app/deletion.hpp"

#include <algorithm>
#include <utility>

#include "app/app.hpp"
#include "app/folder_lists.hpp"
#include "app/removal.hpp"
#include "app/status_line.hpp"

namespace bc {

namespace {

// Holds in both directions and for equal paths: for C:\a\b both C:\a and C:\a\b\c are on one line,
// C:\a\x is not.
bool on_one_line(const Path& a, const Path& b) { return path_starts_with(a, b) || path_starts_with(b, a); }

// A scan under way or queued whose result could bring the entry back, or take
// it out from under the removal.
bool scanned_on_line(const App& app, const Path& path) {
  if (app.folder_load && on_one_line(app.folder_load->path, path)) return true;
  const auto on_line = [&](const Path& folder) { return on_one_line(folder, path); };
  return std::any_of(app.pending_loads.begin(), app.pending_loads.end(), on_line) ||
         std::any_of(app.pending_refreshes.begin(), app.pending_refreshes.end(), on_line);
}

// The list keeps paths relative to the drive, so the search uses the relative path and the item
// gets the full one back.
std::optional<DeleteItem> listed_file(const App& app, const Path& below) {
  if (!app.lists) return std::nullopt;
  for (const LargeFile& file : app.lists->largest) {
    if (path_equal(file.path, below)) return DeleteItem{app.drive / file.path, false, file.size, false};
  }
  return std::nullopt;
}

}  // namespace

std::optional<DeleteItem> deletable_item(const App& app, const Path& path) {
  if (!app.root || app.scanning || app.removal) return std::nullopt;
  // Read back from a file, a path is trusted only as far as a folder could list each of its names.
  const std::optional<std::vector<NativeString>> steps = steps_below(app.drive, path);
  if (!steps || steps->empty() || path_equal(path, app.root->path)) return std::nullopt;
  const std::optional<Path> below = path_below(app.drive, path);
  if (!below || below->empty()) return std::nullopt;
  if (scanned_on_line(app, path)) return std::nullopt;
  // The tree comes first, as its node knows the entry's kind and whether it is loaded; the list
  // serves files the tree has no node for.
  if (const TreeNode* node = find_node(*app.root, path)) {
    return DeleteItem{node->path, node->is_dir, node->size, node->loaded};
  }
  return listed_file(app, *below);
}

void open_item_menu(App& app, const Path& path) { app.item_menu = ItemMenuInputs{path, deletable_item(app, path)}; }

void ask_delete(App& app, const DeleteItem& item, FrameHost& host) {
  app.item_menu.reset();
  // The state may have changed since the menu captured the item.
  if (!deletable_item(app, item.path)) return;
  // The item stays the one the menu captured, with the size shown then; the fresh lookup above
  // only decides whether to go on.
  app.confirmation = DeleteConfirmation{item, DeleteStep::Checking, platform::BinRefusal::None,
                                        host.check_removal({item.path, item.is_dir, app.drive}, item.size)};
}

bool confirmation_at(const App& app, DeleteStep step) { return app.confirmation && app.confirmation->step == step; }

// The step is not looked at here, so the caller decides which answer may lead to which kind of
// removal.
void start_removal(App& app, bool to_bin, FrameHost& host) {
  if (!app.confirmation) return;
  DeleteItem item = std::move(app.confirmation->item);
  const std::optional<platform::EntryIdentity> identity = app.confirmation->identity;
  const std::uint32_t links = app.confirmation->links;
  std::optional<FolderContents> contents = std::move(app.confirmation->contents);
  // The reset destroys the confirmation, so what the removal needs is taken out of it first.
  app.confirmation.reset();
  Receiver<platform::RemovalReport> rx = host.remove({item.path, item.is_dir, app.drive, identity}, to_bin);
  app.removal = RunningRemoval{std::move(item), to_bin, std::move(rx), links, std::move(contents)};
}

bool answers_confirmation(const Command& command) {
  return std::holds_alternative<ConfirmDelete>(command) || std::holds_alternative<AskDeleteForGood>(command) ||
         std::holds_alternative<ConfirmDeleteForGood>(command) || std::holds_alternative<CancelDelete>(command);
}

bool take_check_answer(App& app) {
  if (!app.confirmation || !app.confirmation->check) return false;
  DeleteConfirmation& confirmation = *app.confirmation;
  Received<EntryLook> received = try_recv(*confirmation.check);
  if (received.status == RecvStatus::Empty) return true;
  // Only a message or a closed channel gets here. With the receiver gone, later calls return false
  // at the top.
  confirmation.check.reset();
  // A worker gone without a word found no identity to remove.
  const EntryLook look = received.message.value_or(EntryLook{
      platform::RemovalCheck{platform::RemovalReport{platform::RemovalOutcome::Failed, "проверка не ответила"}}});
  const platform::RemovalCheck& check = look.check;
  if (check.refusal) {
    // confirmation refers into app.confirmation and dangles after the reset, so the item is moved
    // out first. check points into the local look and stays valid.
    const DeleteItem item = std::move(confirmation.item);
    app.confirmation.reset();
    follow_removal(app, item, *check.refusal);
    app.delete_report = removal_text(item, *check.refusal);
    return false;
  }
  confirmation.identity = check.identity;
  confirmation.links = check.links;
  confirmation.contents = look.contents;
  confirmation.item.is_link = check.is_link;
  confirmation.refusal = check.bin;
  confirmation.step =
      confirmation.refusal == platform::BinRefusal::None ? DeleteStep::Confirm : DeleteStep::CannotRecycle;
  return false;
}

bool take_removal_report(App& app, FrameHost& host) {
  if (!app.removal) return false;
  Received<platform::RemovalReport> received = try_recv(app.removal->rx);
  if (received.status == RecvStatus::Empty) return true;
  // Moved out and reset first, so that app.removal is already empty when follow_removal runs.
  const RunningRemoval removal = std::move(*app.removal);
  app.removal.reset();
  // A worker gone without a word failed in a way nobody could tell.
  const platform::RemovalReport report = received.message.value_or(platform::RemovalReport{});
  follow_removal(app, removal.item, report, removal.contents);
  app.delete_report = removal_text(removal.item, report, removal.links);
  // Asked after a failed removal too; a query still unanswered is replaced by this one.
  app.volume_query = host.query_volume(app.drive);
  return false;
}

bool take_volume_answer(App& app) {
  if (!app.volume_query) return false;
  Received<std::optional<platform::VolumeFigures>> received = try_recv(*app.volume_query);
  if (received.status == RecvStatus::Empty) return true;
  app.volume_query.reset();
  // The outer optional is empty when the worker ended without an answer, the inner one when the
  // system could not tell; either way the old figures stay.
  if (received.message && *received.message) {
    app.figures.disk_total = (*received.message)->total;
    app.figures.disk_free = (*received.message)->free;
  }
  return false;
}

}  // namespace bc
