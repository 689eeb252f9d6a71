// The files and types views of the central panel, drawn headless through the
// real frame update: which files show for a folder or a type, their texts, and
// what a click asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "gui/harness.hpp"
#include "removal_drive.hpp"
#include "test_host.hpp"
#include "ui/color.hpp"
#include "ui/style.hpp"
#include "views/central_panel.hpp"
#include "visual/drive_list_rows.hpp"

namespace bc {
namespace {

constexpr ImGuiWindowFlags PANEL_FLAGS =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

test::TestHost central_only() {
  test::TestHost host;
  host.central_by = [](const CentralInputs& inputs) -> std::optional<Command> {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("central", nullptr, PANEL_FLAGS);
    std::optional<Command> command = draw_central_panel(inputs);
    ImGui::End();
    return command;
  };
  return host;
}

TreeNode folder_node(const Path& path, std::vector<TreeNode> children = {}) {
  TreeNode node = root_node(path);
  node.loaded = node.expanded = true;
  node.children = std::move(children);
  return node;
}

LargeFile large(const char* relative, std::uint64_t size) { return {path_from_utf8(relative), size}; }

constexpr const char* TYPE_FILES_HEADER = "Файлы .iso: 2 из 2 — среди 5 самых больших";

// The drive "/" holds data/ (and data/sub/...), data2/ and other/.
DriveLists sample_lists() {
  DriveLists lists;
  lists.largest = {
      large("data/big.iso", 5000),
      large("other/movie.mkv", 4500),
      large("data/sub/deep/a very long folder name that runs on and on/clip.mkv", 3000),
      large("data2/x.iso", 2000),
      large("data/notes.txt", 1000),
  };
  lists.types = {{"mkv", {2, 7500}}, {"iso", {2, 7000}}, {"txt", {1, 1000}}};
  return lists;
}

class ListViews : public ::testing::Test {
 protected:
  ListViews() {
    app_.drive = path_from_utf8("/");
    std::vector<TreeNode> top;
    top.push_back(folder_node(path_from_utf8("/data")));
    app_.root = folder_node(app_.drive, std::move(top));
    app_.current = path_from_utf8("/data");
    app_.lists = sample_lists();
  }

  void show(ViewMode view) {
    app_.view = view;
    gui_.frames(3, draw_);
  }

  // The texts of the row whose name is name, left to right.
  std::vector<test::DrawnText> row_of(const std::string& name) const {
    std::vector<test::DrawnText> row;
    const auto label = gui_.find(name);
    if (!label) return row;
    for (const test::DrawnText& t : gui_.texts()) {
      if (std::abs(t.centre().y - label->centre().y) < 1.0f) row.push_back(t);
    }
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.min.x < b.min.x; });
    return row;
  }

  test::GuiHarness gui_{ImVec2(640, 500)};
  App app_;
  test::TestHost host_ = central_only();
  test::GuiHarness::Draw draw_ = [this] { app_.update(host_); };
};

// Only the files inside the folder, largest first, each with its place among the
// drive's largest and the folder it is in.
TEST_F(ListViews, FilesShowTheFolderFilesInOrderWithTheirRanks) {
  struct Row {
    const char* rank;
    const char* name;
    const char* folder;
  };
  struct Case {
    const char* folder;
    const char* header;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"/data",
       "Здесь 3 из 5 самых больших файлов диска",
       {{"1", "big.iso", "/data"}, {"3", "clip.mkv", nullptr}, {"5", "notes.txt", "/data"}}},
      {"/",
       "Здесь 5 из 5 самых больших файлов диска",
       {{"1", "big.iso", "/data"},
        {"2", "movie.mkv", "/other"},
        {"3", "clip.mkv", nullptr},
        {"4", "x.iso", "/data2"},
        {"5", "notes.txt", "/data"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    app_.current = path_from_utf8(c.folder);
    show(ViewMode::Files);
    const auto header = gui_.find(c.header);
    ASSERT_TRUE(header) << gui_.dump();
    float last_y = header->max.y;
    for (const Row& r : c.rows) {
      SCOPED_TRACE(r.name);
      const std::vector<test::DrawnText> row = row_of(r.name);
      ASSERT_GE(row.size(), 4u) << gui_.dump();
      EXPECT_EQ(row[0].text, r.rank);
      EXPECT_EQ(row[0].color, ui::to_imgui(ui::TEXT_WEAK));
      EXPECT_EQ(row[1].text, r.name);
      if (r.folder != nullptr) {
        EXPECT_EQ(row[2].text, r.folder);
      }
      EXPECT_GT(row[1].min.y, last_y) << "rows follow the list's order";
      last_y = row[1].min.y;
    }
    const int file_rows = static_cast<int>(c.rows.size());
    int names = 0;
    for (const char* name : {"big.iso", "movie.mkv", "clip.mkv", "x.iso", "notes.txt"})
      names += gui_.find(name) ? 1 : 0;
    EXPECT_EQ(names, file_rows) << "no file from outside the folder";
  }
}

TEST(FilesHereText, CountsWithTheNounAsTheNumberAsksForIt) {
  struct Case {
    std::size_t here;
    std::size_t of;
    const char* text;
  };
  const Case cases[] = {
      {12, 1000, "Здесь 12 из 1000 самых больших файлов диска"}, {1, 1, "Здесь 1 из 1 самого большого файла диска"},
      {0, 21, "Здесь 0 из 21 самого большого файла диска"},      {3, 22, "Здесь 3 из 22 самых больших файлов диска"},
      {11, 111, "Здесь 11 из 111 самых больших файлов диска"},
  };
  for (const Case& c : cases) EXPECT_EQ(files_here_text(c.here, c.of), c.text);
}

// A folder path too long for its cell keeps its end, where the nearest folders are,
// and shows whole in the row's tooltip.
TEST_F(ListViews, LongFolderIsCutFromTheLeft) {
  show(ViewMode::Files);
  const std::vector<test::DrawnText> row = row_of("clip.mkv");
  ASSERT_GE(row.size(), 4u) << gui_.dump();
  const test::DrawnText& folder = row[2];
  EXPECT_TRUE(folder.text.starts_with("…")) << folder.text;
  EXPECT_TRUE(folder.text.ends_with("runs on and on")) << folder.text;
  EXPECT_LT(folder.max.x, row[3].min.x) << "the cut folder stays clear of the size";

  const std::string whole = "/data/sub/deep/a very long folder name that runs on and on/clip.mkv";
  EXPECT_FALSE(gui_.find(whole));
  gui_.move_mouse(folder.centre());
  for (float rested = 0.0f; rested < 1.0f; rested += gui_.frame_time()) gui_.frame(draw_);
  EXPECT_TRUE(gui_.find(whole)) << gui_.dump();
}

TEST_F(ListViews, ClickOnAFileAsksForItsWholePath) {
  app_.current = app_.drive;
  show(ViewMode::Files);
  for (const char* name : {"x.iso", "big.iso"}) {
    const auto label = gui_.find(name);
    ASSERT_TRUE(label) << gui_.dump();
    gui_.click(label->centre(), draw_);
  }
  ASSERT_EQ(host_.opened.size(), 2u);
  EXPECT_TRUE(path_equal(host_.opened[0], path_from_utf8("/data2/x.iso")));
  EXPECT_TRUE(path_equal(host_.opened[1], path_from_utf8("/data/big.iso")));
  EXPECT_TRUE(path_equal(app_.current, app_.drive));
  EXPECT_EQ(app_.view, ViewMode::Files);
}

TEST_F(ListViews, TypesRowsShowCountSizeAndShareOfTheDrive) {
  show(ViewMode::Types);
  struct Row {
    const char* name;
    const char* files;
    const char* size;
    const char* percent;
  };
  const Row rows[] = {
      {".mkv", "2 файла", "7.3 КБ", "48.4%"},
      {".iso", "2 файла", "6.8 КБ", "45.2%"},
      {".txt", "1 файл", "1000 Б", "6.5%"},
  };
  float last_y = 0.0f;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<test::DrawnText> row = row_of(r.name);
    ASSERT_EQ(row.size(), 4u) << gui_.dump();
    EXPECT_EQ(row[1].text, r.files);
    EXPECT_EQ(row[2].text, r.size);
    EXPECT_EQ(row[3].text, r.percent);
    EXPECT_GT(row[0].min.y, last_y);
    last_y = row[0].min.y;
  }
}

// A type's row leads to its files, a file to the file manager, and the way back to all types.
TEST_F(ListViews, TypeClickShowsItsFilesAndBack) {
  show(ViewMode::Types);
  gui_.click(gui_.find(".iso")->centre(), draw_);
  EXPECT_EQ(app_.type_filter, "iso");
  EXPECT_EQ(app_.view, ViewMode::Types);
  gui_.frames(2, draw_);
  EXPECT_TRUE(gui_.find(TYPE_FILES_HEADER)) << gui_.dump();
  EXPECT_FALSE(gui_.find(".mkv"));
  const std::vector<test::DrawnText> first = row_of("big.iso");
  const std::vector<test::DrawnText> second = row_of("x.iso");
  ASSERT_FALSE(first.empty() || second.empty()) << gui_.dump();
  EXPECT_EQ(first[0].text, "1");
  EXPECT_EQ(second[0].text, "4");
  EXPECT_LT(first[0].min.y, second[0].min.y);
  EXPECT_FALSE(gui_.find("movie.mkv"));

  gui_.click(second[1].centre(), draw_);
  ASSERT_EQ(host_.opened.size(), 1u);
  EXPECT_TRUE(path_equal(host_.opened[0], path_from_utf8("/data2/x.iso")));

  const auto back = gui_.find(std::string(ALL_TYPES_TEXT));
  ASSERT_TRUE(back) << gui_.dump();
  gui_.click(back->centre(), draw_);
  EXPECT_FALSE(app_.type_filter);
  gui_.frames(2, draw_);
  EXPECT_TRUE(gui_.find(".mkv")) << gui_.dump();

  // The toolbar's button for the view leads to all types too.
  app_.type_filter = "txt";
  carry_out(app_, ShowView{ViewMode::Types}, host_);
  EXPECT_FALSE(app_.type_filter);
}

// The files a type shows are those among the drive's largest: the line above them
// says how many of the type's files they are, and among how many. A type none of
// whose files is among them still shows its (empty) list when clicked.
TEST_F(ListViews, TypeFilesSayHowManyOfTheTypeAreAmongTheLargest) {
  app_.lists->types = {{"iso", {64, 90000}}, {"mkv", {2, 7500}}, {"log", {50, 100}}};
  struct Case {
    const char* row;
    const char* header;
    std::vector<const char*> files;
  };
  const Case cases[] = {
      {".iso", "Файлы .iso: 2 из 64 — среди 5 самых больших", {"big.iso", "x.iso"}},
      {".log", "Файлы .log: 0 из 50 — среди 5 самых больших", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    app_.type_filter.reset();
    show(ViewMode::Types);
    const auto row = gui_.find(c.row);
    ASSERT_TRUE(row) << gui_.dump();
    gui_.click(row->centre(), draw_);
    gui_.frames(2, draw_);
    ASSERT_TRUE(app_.type_filter);
    const auto header = gui_.find(c.header);
    ASSERT_TRUE(header) << gui_.dump();
    EXPECT_EQ(header->color, ui::to_imgui(ui::TEXT_STRONG));
    for (const char* file : c.files) EXPECT_TRUE(gui_.find(file)) << file << "\n" << gui_.dump();
    EXPECT_FALSE(gui_.find(".mkv")) << "the type's files, not the types";
  }
}

TEST_F(ListViews, WithoutListsBothViewsSaySoInOneLine) {
  app_.lists.reset();
  for (const ViewMode view : {ViewMode::Files, ViewMode::Types}) {
    SCOPED_TRACE(static_cast<int>(view));
    show(view);
    const auto line = gui_.find(std::string(NO_LISTS_TEXT));
    ASSERT_TRUE(line) << gui_.dump();
    EXPECT_EQ(line->color, ui::to_imgui(ui::TEXT_WEAK));
    // The folder's header, its hint and the line.
    EXPECT_EQ(gui_.texts().size(), 3u) << gui_.dump();
  }
}

// At twice the scale the rows are twice as tall and the texts keep their order.
TEST(ListViewsScaled, RowsFollowTheDisplayScale) {
  std::vector<float> steps;
  for (const float scale : {1.0f, 2.0f}) {
    test::GuiHarness gui(ImVec2(900 * scale, 500 * scale), scale);
    App app;
    app.drive = path_from_utf8("/");
    app.root = folder_node(app.drive);
    app.current = app.drive;
    app.lists = sample_lists();
    app.view = ViewMode::Files;
    test::TestHost host = central_only();
    gui.frames(3, [&] { app.update(host); });
    const auto first = gui.find("big.iso");
    const auto second = gui.find("movie.mkv");
    ASSERT_TRUE(first && second) << gui.dump();
    steps.push_back(second->min.y - first->min.y);
  }
  EXPECT_NEAR(steps[1], 2.0f * steps[0], 2.0f);
}

// A real drive whose entries are removed as the user does, with the types view open.
class TypeFilterRemoval : public test::RemovalDrive {
 protected:
  // Removed from the disk as the bin would, then through the confirmation.
  void recycle(const std::string& below) {
    std::filesystem::remove(at(below));
    remove(below, {platform::RemovalOutcome::Recycled, ""});
    settle();
  }
};

// The type shown whose last listed file goes leads back to all types; a file of
// another type leaving changes nothing.
TEST_F(TypeFilterRemoval, LastFileOfTheTypeGoneShowsAllTypes) {
  app.view = ViewMode::Types;
  carry_out(app, ShowFileType{"iso"}, host);
  recycle("root.txt");
  EXPECT_EQ(app.type_filter, "iso");
  recycle("a/big.iso");
  EXPECT_FALSE(app.type_filter);

  test::GuiHarness gui(ImVec2(640, 500));
  host.central_by = central_only().central_by;
  gui.frames(3, [&] { app.update(host); });
  EXPECT_TRUE(gui.find(".txt")) << gui.dump();
  EXPECT_TRUE(gui.find(".bin")) << gui.dump();
  EXPECT_FALSE(gui.find_containing("Файлы .iso")) << gui.dump();
}

}  // namespace
}  // namespace bc
