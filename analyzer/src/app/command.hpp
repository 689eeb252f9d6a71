#pragma once
// What the panels and the keys ask of the state, and the one place it is done.
#include <optional>
#include <string>
#include <variant>

#include "app/panel_types.hpp"
#include "platform/paths.hpp"

namespace bc {

class App;
class FrameHost;

struct RescanDrive {};
struct ChooseDrive {
  Path drive;
};
struct ShowView {
  ViewMode view = ViewMode::Tiles;
};
// The types view shows the files of one type, or all types again.
struct ShowFileType {
  std::optional<std::string> type;
};
struct ShowAbout {};
// An entry's menu, opened by a right click on it.
struct OpenItemMenu {
  Path path;
};
struct CloseItemMenu {};
// The removal's confirmation for an entry as its menu captured it.
struct AskDelete {
  DeleteItem item;
};
// The confirmation's answers: to the bin; on to the question of removing for
// good (only where the bin does not take it); removing for good; cancel.
struct ConfirmDelete {};
struct AskDeleteForGood {};
struct ConfirmDeleteForGood {};
struct CancelDelete {};
struct CloseAbout {};

using Command = std::variant<TreeAction, KeyCommand, RescanDrive, ChooseDrive, ShowView, ShowFileType, ShowAbout,
                             CloseAbout, OpenItemMenu, CloseItemMenu, AskDelete, ConfirmDelete, AskDeleteForGood,
                             ConfirmDeleteForGood, CancelDelete>;

// False for a command that is dropped while a whole-drive scan runs: a rescan of
// the drive or another drive chosen. The toolbar asks it too, to draw what is left
// of its row as the command leaves the state.
bool takes_effect(const Command& command, bool scanning);

// True for a command that scans the drive or a folder again (a rescan, another
// drive, F5 or ↻): none of them acts while an entry is being removed, as its
// result could bring the entry back or rewrite the cache file before the
// removal's report is taken in.
bool rescans(const Command& command);

// Carries out a command of this frame on the state: the file manager is the
// host's, every other effect is App's.
void carry_out(App& app, const Command& command, FrameHost& host);

}  // namespace bc
