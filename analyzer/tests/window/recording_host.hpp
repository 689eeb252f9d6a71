/*
 * Forwards the drawing calls and the reading of keys to an ImGuiHost it owns, so that tests meet
 * the behaviour of the real panels. A request to open a path only adds it to a list, in the order
 * asked and with repeats kept. The list is never emptied here, so a later look at it still shows
 * the earlier requests.
 */
#pragma once
// The window's real panels, with the file manager replaced by a record of what it was given.
#include <optional>
#include <vector>

#include "window/host.hpp"

namespace bc::test {

class RecordingHost final : public FrameHost {
 public:
  explicit RecordingHost(const window::KeyCodes& keys = {}) : real_(keys) {}

  float folder_width() const { return real_.folder_width(); }
  void toolbar(App& app) override { real_.toolbar(app); }
  void status_bar(const StatusInputs& inputs) override { real_.status_bar(inputs); }
  void folder_panel(const Path& drive, const TreeNode* root, const Path& current,
                    std::optional<TreeAction>& action) override {
    real_.folder_panel(drive, root, current, action);
  }
  void central_panel(const TreeNode* root, const Path& current, ViewMode view,
                     std::optional<Path>& open_request) override {
    real_.central_panel(root, current, view, open_request);
  }
  void about_window(bool& show_about) override { real_.about_window(show_about); }
  void open_in_file_manager(const Path& path) override { opened.push_back(path); }
  std::optional<KeyCommand> key_command() override { return real_.key_command(); }

  std::vector<Path> opened;

 private:
  window::ImGuiHost real_;
};

}  // namespace bc::test
