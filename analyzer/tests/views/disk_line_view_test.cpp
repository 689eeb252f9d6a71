// The toolbar's disk line while the first whole-drive scan runs, through the real
// frame update: the volume's figures show as soon as the job has them.
#include <gtest/gtest.h>

#include <memory>

#include "app/app.hpp"
#include "gui/harness.hpp"
#include "scan/channel.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"
#include "test_host.hpp"
#include "tree/scan_progress.hpp"
#include "views/toolbar.hpp"

namespace bc {
namespace {

constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;

TEST(DiskLineView, FirstScanShowsTheUsedSpaceOnceTheJobHasIt) {
  // The result writes the cache file.
  test::TempDir tmp;
  test::ScopedEnv env;
  test::isolate_cache(env, (tmp.path() / "ProgramData").string());
  test::GuiHarness gui(ImVec2(1040, 660));
  App app;
  app.exe_dir = tmp.path() / "exe";
  app.drive = path_from_utf8("/");
  app.current = app.drive;
  auto [tx, rx] = make_channel<ScanResult>();
  const auto progress = std::make_shared<ScanProgress>();
  app.scanning = true;
  app.scan_rx = ScanReceiver(std::move(rx), progress);
  test::TestHost host;
  host.toolbar_by = [](const ToolbarInputs& inputs) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(1040, 90));
    ImGui::Begin("toolbar", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    std::optional<Command> command = draw_toolbar(inputs);
    ImGui::End();
    return command;
  };
  const auto frames = [&] { gui.frames(2, [&] { app.update(host); }); };

  frames();
  for (const char* text : {"Всего: —", "Занято: —", "Свободно: —"})
    EXPECT_TRUE(gui.find(text)) << text << "\n" << gui.dump();

  progress->set_volume_used(120 * GIB);
  frames();
  EXPECT_TRUE(gui.find("Занято: 120 ГБ")) << gui.dump();
  EXPECT_TRUE(gui.find("Всего: —")) << gui.dump();
  EXPECT_TRUE(gui.find("Свободно: —")) << gui.dump();

  // The result's figures take over, with their shares.
  ScanResult result;
  result.root = app.drive;
  result.disk_total = 500 * GIB;
  result.disk_free = 380 * GIB;
  tx.send(std::move(result));
  frames();
  EXPECT_TRUE(gui.find("Занято: 120 ГБ · 24.0%")) << gui.dump();
  EXPECT_TRUE(gui.find("Всего: 500 ГБ")) << gui.dump();
}

}  // namespace
}  // namespace bc
