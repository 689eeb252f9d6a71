/*
 * Carries out the commands that panels and keys hand back, by changing the App or calling the
 * host. A command first passes the tests for a running scan or removal and for an open
 * confirmation; one that is dropped changes nothing. The rest are dispatched by type, and several
 * keys become the tree actions a panel would send, so both take the same path. Folder loads are
 * only queued here and drive scans only started: App::update takes in their results in later
 * frames.
 */
#include "app/command.hpp"

#include <optional>

#include "app/app.hpp"
#include "app/deletion.hpp"
#include "app/key_command.hpp"
#include "app/navigation.hpp"
#include "app/refresh.hpp"

namespace bc {

namespace {

// Merges the lambdas into one callable for std::visit. The using declaration puts their call
// operators into one overload set; without it the call would be ambiguous. A Command alternative
// that no case accepts does not compile.
template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

void carry_out_tree_action(App& app, const TreeAction& action, FrameHost& host) {
  switch (action.kind) {
    case TreeAction::Kind::Toggle: {
      // Without a tree, or with a path no longer in it, a toggle does nothing.
      TreeNode* node = app.root ? find_node(*app.root, action.path) : nullptr;
      if (node == nullptr) return;
      node->expanded = !node->expanded;
      // A collapse leaves a queued request in place; the scheduler drops it.
      if (node->expanded && !node->loaded) app.request_load(action.path);
      return;
    }
    case TreeAction::Kind::Select: {
      // Set before the lookup, so the selection moves even when the tree holds no such node.
      app.current = action.path;
      TreeNode* node = app.root ? find_node(*app.root, action.path) : nullptr;
      // A loaded folder keeps its expanded flag: selecting is not toggling.
      if (node != nullptr && node->is_dir && !node->loaded) {
        node->expanded = true;
        // request_load skips a folder already queued or loading, so selecting it again before it
        // has loaded adds no second scan.
        app.request_load(action.path);
      }
      return;
    }
    case TreeAction::Kind::Open:
      host.open_in_file_manager(action.path);
      return;
    case TreeAction::Kind::Refresh:
      refresh_folder(app, action.path);
      return;
  }
}

void carry_out_key(App& app, KeyCommand key, FrameHost& host) {
  switch (key) {
    case KeyCommand::Up:
    case KeyCommand::Down:
      move_along_rows(app, key == KeyCommand::Down);
      return;
    case KeyCommand::Expand:
      expand_current(app);
      return;
    case KeyCommand::Collapse:
      collapse_current(app);
      return;
    case KeyCommand::Open:
      carry_out_tree_action(app, {TreeAction::Kind::Open, app.current}, host);
      return;
    case KeyCommand::UpLevel:
      if (!can_go_up(app.current, app.drive)) return;
      if (const std::optional<Path> parent = parent_of(app.current)) {
        // Sent as a Select rather than written to current, so a parent that isn't loaded yet gets
        // expanded and queued too.
        carry_out_tree_action(app, {TreeAction::Kind::Select, *parent}, host);
      }
      return;
    case KeyCommand::Refresh:
      carry_out_tree_action(app, {TreeAction::Kind::Refresh, app.current}, host);
      return;
    case KeyCommand::Delete:
      if (const std::optional<DeleteItem> item = deletable_item(app, app.current)) ask_delete(app, *item, host);
      return;
  }
}

}  // namespace

// The caller passes true for a running removal as well as for a scan. RescanDrive is then refused,
// while ShowView still goes through.
bool takes_effect(const Command& command, bool scanning) {
  const bool waits_for_idle =
      std::holds_alternative<RescanDrive>(command) || std::holds_alternative<ChooseDrive>(command);
  return !(scanning && waits_for_idle);
}

// A refresh can come as a key or as a tree action, and both count.
bool rescans(const Command& command) {
  if (std::holds_alternative<RescanDrive>(command) || std::holds_alternative<ChooseDrive>(command)) return true;
  if (const auto* key = std::get_if<KeyCommand>(&command)) return *key == KeyCommand::Refresh;
  const auto* action = std::get_if<TreeAction>(&command);
  return action != nullptr && action->kind == TreeAction::Kind::Refresh;
}

void carry_out(App& app, const Command& command, FrameHost& host) {
  if (!takes_effect(command, app.scanning || app.removal.has_value())) return;
  // The line above already holds back the drive commands during a removal; this one adds folder
  // refreshes, which a scan alone does not block.
  if (app.removal && rescans(command)) return;
  // The confirmation is modal: the panels and keys behind it wait.
  if (app.confirmation && !answers_confirmation(command)) return;
  // Cleared only after the tests, so a dropped command leaves the last removal's report standing.
  app.delete_report.reset();
  std::visit(Overloaded{
                 [&](const TreeAction& action) { carry_out_tree_action(app, action, host); },
                 [&](KeyCommand key) { carry_out_key(app, key, host); },
                 [&](RescanDrive) { app.start_scan(app.drive); },
                 [&](const ChooseDrive& choice) {
                   // Choosing the drive already shown starts nothing; RescanDrive is the way to
                   // scan it again.
                   if (!path_equal(choice.drive, app.drive)) app.start_scan(choice.drive);
                 },
                 [&](const ShowView& show) {
                   app.view = show.view;
                   // A view button leads to the whole of its view: the types, not one type's files.
                   app.type_filter.reset();
                 },
                 [&](const ShowFileType& show) { app.type_filter = show.type; },
                 [&](ShowAbout) { app.show_about = true; },
                 [&](CloseAbout) { app.show_about = false; },
                 [&](const OpenItemMenu& open) { open_item_menu(app, open.path); },
                 [&](CloseItemMenu) { app.item_menu.reset(); },
                 [&](const AskDelete& ask) { ask_delete(app, ask.item, host); },
                 [&](ConfirmDelete) {
                   if (confirmation_at(app, DeleteStep::Confirm)) start_removal(app, true, host);
                 },
                 [&](AskDeleteForGood) {
                   // Only the step changes here; the removal waits for ConfirmDeleteForGood. The
                   // assignment needs an open confirmation, so the test must stay in front of it.
                   if (confirmation_at(app, DeleteStep::CannotRecycle))
                     app.confirmation->step = DeleteStep::ConfirmForGood;
                 },
                 [&](ConfirmDeleteForGood) {
                   if (confirmation_at(app, DeleteStep::ConfirmForGood)) start_removal(app, false, host);
                 },
                 [&](CancelDelete) { app.confirmation.reset(); },
             },
             command);
}

}  // namespace bc
