#pragma once
// A frame host for driving App without a window: records what each frame asked
// for and fills the panels' slots from a script.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/app.hpp"

namespace bc::test {

class ScriptedHost : public FrameHost {
 public:
  // Calls in the order the frame made them: "toolbar", "status", "folders",
  // "central", "about", "open:<path>".
  std::vector<std::string> calls;
  std::vector<StatusInputs> statuses;
  std::vector<Path> opened;
  Path central_saw;

  // Put into the tree action slot by the next frame's folder panel (then cleared).
  std::vector<TreeAction> next_actions;
  std::optional<Path> next_open_request;
  std::function<void(App&)> on_toolbar;
  bool close_about = false;

  void toolbar(App& app) override {
    calls.emplace_back("toolbar");
    if (on_toolbar) on_toolbar(app);
  }
  void status_bar(const StatusInputs& inputs) override {
    calls.emplace_back("status");
    statuses.push_back(inputs);
  }
  void folder_panel(const Path&, const TreeNode*, const Path&, std::optional<TreeAction>& action) override {
    calls.emplace_back("folders");
    // Several actions in one frame: the last one produced wins the slot.
    for (const TreeAction& a : next_actions) action = a;
    next_actions.clear();
  }
  void central_panel(const TreeNode*, const Path& current, ViewMode, std::optional<Path>& open_request) override {
    calls.emplace_back("central");
    central_saw = current;
    if (next_open_request) open_request = std::exchange(next_open_request, std::nullopt);
  }
  void about_window(bool& show_about) override {
    calls.emplace_back("about");
    if (close_about) show_about = false;
  }
  void open_in_file_manager(const Path& path) override {
    calls.push_back("open:" + display_text(path));
    opened.push_back(path);
  }
};

inline TreeAction toggle(const Path& p) { return {TreeAction::Kind::Toggle, p}; }
inline TreeAction select(const Path& p) { return {TreeAction::Kind::Select, p}; }
inline TreeAction open(const Path& p) { return {TreeAction::Kind::Open, p}; }

// Runs frames, as the window would, until done says so or a minute has passed.
inline bool run_frames_until(App& app, FrameHost& host, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    app.update(host);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace bc::test
