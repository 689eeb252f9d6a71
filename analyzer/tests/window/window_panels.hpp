#pragma once
// A test host whose panels and keys are the window's own, and whose file manager
// is the test host's record.
#include "test_host.hpp"
#include "window/host.hpp"

namespace bc::test {

// window must outlive the host.
inline TestHost drawn_by(window::ImGuiHost& window) {
  TestHost host;
  host.toolbar_by = [&window](const ToolbarInputs& inputs) { return window.toolbar(inputs); };
  host.status_by = [&window](const StatusInputs& inputs) { window.status_bar(inputs); };
  host.folders_by = [&window](const Path& drive, const TreeNode* root, const Path& current) {
    return window.folder_panel(drive, root, current);
  };
  host.central_by = [&window](const CentralInputs& inputs) { return window.central_panel(inputs); };
  host.about_by = [&window] { return window.about_window(); };
  host.keys_by = [&window] { return window.key_command(); };
  return host;
}

}  // namespace bc::test
