#pragma once
// The outside of a frame: the panels App::update lays out and the file manager.
#include <optional>

#include "app/panel_types.hpp"
#include "tree/tree.hpp"

namespace bc {

class App;

// Everything a frame draws or hands to the outside world. The window implements
// it with the toolkit; tests script it.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual void toolbar(App& app) = 0;
  virtual void status_bar(const StatusInputs& inputs) = 0;
  virtual void folder_panel(const Path& drive, const TreeNode* root, const Path& current,
                            std::optional<TreeAction>& action) = 0;
  virtual void central_panel(const TreeNode* root, const Path& current, ViewMode view,
                             std::optional<Path>& open_request) = 0;
  virtual void about_window(bool& show_about) = 0;
  virtual void open_in_file_manager(const Path& path) = 0;
  // The key command of this frame, if a key asked for one.
  virtual std::optional<KeyCommand> key_command() { return std::nullopt; }
};

}  // namespace bc
