#pragma once
// The outside of a frame: the panels App::update lays out and the file manager.
#include <optional>

#include "app/command.hpp"
#include "app/panel_types.hpp"
#include "platform/trash.hpp"
#include "platform/volume.hpp"
#include "scan/channel.hpp"
#include "tree/tree.hpp"

namespace bc {

// Everything a frame draws or hands to the outside world. The window implements
// it with the toolkit; tests script it. Panels read only what they are given and
// hand back what was asked of them, for App::update to carry out.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual std::optional<Command> toolbar(const ToolbarInputs& inputs) = 0;
  virtual void status_bar(const StatusInputs& inputs) = 0;
  virtual std::optional<Command> folder_panel(const Path& drive, const TreeNode* root, const Path& current) = 0;
  virtual std::optional<Command> central_panel(const CentralInputs& inputs) = 0;
  virtual std::optional<Command> about_window() = 0;
  virtual void open_in_file_manager(const Path& path) = 0;
  // An entry's menu, drawn while it is open.
  virtual std::optional<Command> item_menu(const ItemMenuInputs& inputs) = 0;
  // The removal's confirmation window, drawn while it is open.
  virtual std::optional<Command> delete_dialog(const DeleteDialogInputs& inputs) = 0;
  // Starts looking at the entry on a worker, as the removal will reach it: who it
  // is, whether the bin takes it (size as shown) and what a folder holds; one
  // answer comes.
  virtual Receiver<EntryLook> check_removal(const platform::RemovalTarget& target, std::uint64_t size) = 0;
  // Starts the removal on a worker; one report comes.
  virtual Receiver<platform::RemovalReport> remove(const platform::RemovalTarget& target, bool to_bin) = 0;
  // Starts asking the volume holding drive for its size and free space on a
  // worker; one answer comes, none when the system cannot tell.
  virtual Receiver<std::optional<platform::VolumeFigures>> query_volume(const Path& drive) = 0;
  // The command of the keys pressed in this frame, if they asked for one.
  virtual std::optional<Command> key_command() { return std::nullopt; }
};

}  // namespace bc
