#pragma once
// The frame host of the tests: records what each frame asked for, hands back the
// commands a test scripts, and draws the panels a test gives it a stand-in for
// (the window's own, say). Each test sets only what it needs.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/app.hpp"

namespace bc::test {

class TestHost final : public FrameHost {
 public:
  // Calls in the order the frame made them: "toolbar", "status", "folders",
  // "central", "menu", "dialog", "about", "open:<path>".
  std::vector<std::string> calls;
  std::vector<StatusInputs> statuses;
  std::vector<Path> opened;
  Path central_saw;

  // Handed back once, by the next call of the panel, or of the keys, that has no stand-in.
  std::optional<Command> next_toolbar;
  std::optional<Command> next_folders;
  std::optional<Command> next_central;
  std::optional<Command> next_about;
  std::optional<Command> next_key;

  // Stand-ins that draw a panel, or read the keys, in place of the script.
  std::function<std::optional<Command>(const ToolbarInputs&)> toolbar_by;
  std::function<void(const StatusInputs&)> status_by;
  std::function<std::optional<Command>(const Path&, const TreeNode*, const Path&)> folders_by;
  std::function<std::optional<Command>(const CentralInputs&)> central_by;
  std::function<std::optional<Command>()> about_by;
  std::function<std::optional<Command>()> keys_by;

  std::optional<Command> toolbar(const ToolbarInputs& inputs) override {
    calls.emplace_back("toolbar");
    return toolbar_by ? toolbar_by(inputs) : take(next_toolbar);
  }
  void status_bar(const StatusInputs& inputs) override {
    calls.emplace_back("status");
    statuses.push_back(inputs);
    if (status_by) status_by(inputs);
  }
  std::optional<Command> folder_panel(const Path& drive, const TreeNode* root, const Path& current) override {
    calls.emplace_back("folders");
    return folders_by ? folders_by(drive, root, current) : take(next_folders);
  }
  std::optional<Command> central_panel(const CentralInputs& inputs) override {
    calls.emplace_back("central");
    central_saw = inputs.current;
    return central_by ? central_by(inputs) : take(next_central);
  }
  std::optional<Command> about_window() override {
    calls.emplace_back("about");
    return about_by ? about_by() : take(next_about);
  }
  void open_in_file_manager(const Path& path) override {
    calls.push_back("open:" + display_text(path));
    opened.push_back(path);
  }
  std::optional<Command> key_command() override { return keys_by ? keys_by() : take(next_key); }

  // The entry menus and confirmations drawn, and the command a test scripts for them.
  std::vector<ItemMenuInputs> menus;
  std::vector<DeleteDialogInputs> dialogs;
  std::optional<Command> next_menu;
  std::optional<Command> next_dialog;
  // What the check and the removal answer; unset, the worker ends without an answer.
  // The check answers bin_answer for an entry that is there, or check_refusal.
  std::optional<platform::BinRefusal> bin_answer;
  std::optional<platform::RemovalReport> check_refusal;
  platform::EntryIdentity identity{7, 42};
  std::uint32_t links = 1;
  std::optional<FolderContents> contents;  // what a folder holds, as counted
  std::vector<platform::RemovalTarget> checks;
  std::optional<platform::RemovalReport> removal_answer;
  std::vector<std::pair<platform::RemovalTarget, bool>> removals;  // and whether to the bin

  std::optional<Command> item_menu(const ItemMenuInputs& inputs) override {
    calls.emplace_back("menu");
    menus.push_back(inputs);
    return take(next_menu);
  }
  // Answers the confirmation in place of the script, step by step.
  std::function<std::optional<Command>(const DeleteDialogInputs&)> dialog_by;
  std::optional<Command> delete_dialog(const DeleteDialogInputs& inputs) override {
    calls.emplace_back("dialog");
    dialogs.push_back(inputs);
    return dialog_by ? dialog_by(inputs) : take(next_dialog);
  }
  Receiver<EntryLook> check_removal(const platform::RemovalTarget& target, std::uint64_t) override {
    checks.push_back(target);
    std::optional<EntryLook> answer;
    if (check_refusal) answer = EntryLook{platform::RemovalCheck{check_refusal, {}, platform::BinRefusal::None, 1}};
    if (!check_refusal && bin_answer) {
      answer = EntryLook{platform::RemovalCheck{std::nullopt, identity, *bin_answer, links}, contents};
    }
    return answered(answer);
  }
  Receiver<platform::RemovalReport> remove(const platform::RemovalTarget& target, bool to_bin) override {
    removals.emplace_back(target, to_bin);
    return answered(removal_answer);
  }
  // What the volume answers when asked again; unset, the worker ends without an answer.
  std::optional<platform::VolumeFigures> volume_answer;
  std::vector<Path> volume_queries;
  Receiver<std::optional<platform::VolumeFigures>> query_volume(const Path& drive) override {
    volume_queries.push_back(drive);
    return answered(std::optional<std::optional<platform::VolumeFigures>>(volume_answer));
  }

 private:
  static std::optional<Command> take(std::optional<Command>& next) { return std::exchange(next, std::nullopt); }
  template <class T>
  static Receiver<T> answered(const std::optional<T>& answer) {
    auto [tx, rx] = make_channel<T>();
    if (answer) tx.send(*answer);
    return std::move(rx);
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
