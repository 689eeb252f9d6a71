#pragma once
// A small drive scanned for real, and the frames that remove an entry of it as
// the user does: through the confirmation, with the bin's answer and the
// removal's report scripted on the TestHost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/app.hpp"
#include "app/deletion.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"
#include "test_host.hpp"

namespace bc::test {

class RemovalDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    isolate_cache(env, (tmp.path() / "ProgramData").string());
    drive = tmp.path() / "drive";
    make_file(at("a/big.iso"), 5000);
    make_file(at("a/x.txt"), 300);
    make_file(at("a/deep/d.txt"), 20);
    make_file(at("b/keep.bin"), 4000);
    make_file(at("b/inner/i.txt"), 60);
    make_file(at("root.txt"), 700);
    app.exe_dir = tmp.path() / "exe";
    app.start_scan(drive);
    settle();
  }

  Path at(const std::string& below) const { return drive / Path(below).make_preferred(); }

  bool idle() const {
    return !app.scanning && !app.folder_load && app.pending_loads.empty() && app.pending_refreshes.empty();
  }
  void settle() {
    app.update(host);
    ASSERT_TRUE(run_frames_until(app, host, [&] { return idle(); }));
  }
  // Selecting a folder opens and loads it.
  void load(const std::string& below) {
    host.next_folders = select(at(below));
    settle();
    ASSERT_TRUE(node(below) != nullptr && node(below)->loaded) << below;
  }
  TreeNode* node(const std::string& below) { return find_node(*app.root, at(below)); }

  // A refresh of the folder queued or under way.
  bool refreshing(const Path& folder) const {
    const bool queued = std::any_of(app.pending_refreshes.begin(), app.pending_refreshes.end(),
                                    [&](const Path& p) { return path_equal(p, folder); });
    return queued || (app.folder_load && app.folder_load->refresh && path_equal(app.folder_load->path, folder));
  }

  // Asks to remove the entry, confirms at the first question and runs frames
  // until its report has been taken in.
  void remove(const std::string& below, const platform::RemovalReport& report) {
    const std::optional<DeleteItem> item = deletable_item(app, at(below));
    ASSERT_TRUE(item.has_value()) << below;
    host.bin_answer = platform::BinRefusal::None;
    host.removal_answer = report;
    host.dialog_by = [](const DeleteDialogInputs& in) -> std::optional<Command> {
      if (in.step == DeleteStep::Confirm) return ConfirmDelete{};
      return std::nullopt;
    };
    const std::size_t before = host.removals.size();
    host.next_central = AskDelete{*item};
    ASSERT_TRUE(run_frames_until(app, host, [&] { return host.removals.size() > before && !app.removal; }));
  }

  TempDir tmp;
  ScopedEnv env;
  Path drive;
  App app;
  TestHost host;
};

}  // namespace bc::test
