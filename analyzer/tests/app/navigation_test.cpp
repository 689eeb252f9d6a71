/*
 * Hands tree actions to carry_out on a small tree built by hand and checks what changed: the
 * current path, the expanded flags and the queue of pending loads. Select, toggle and open each
 * touch a different part of that state, and the tests also check that the other parts stay as they
 * were. One test sends its actions through app.update by way of the test host, as a frame would.
 * The last tests need no tree and check can_go_up and drive_label on bare paths.
 */
#include <gtest/gtest.h>

#include "app/app.hpp"
#include "app/scan_intake.hpp"
#include "test_host.hpp"

namespace bc {
namespace {

using test::TestHost;

Path p(const char* text) { return path_from_utf8(text); }

// A tree by hand: /d with folders a (loaded, collapsed, holding a/x), b (not
// loaded) and the file f.
App app_with_tree() {
  App app;
  app.drive = p("/d");
  app.current = p("/d");
  ScanResult r;
  r.root = p("/d");
  r.children = {{"a", p("/d/a"), 30, true}, {"b", p("/d/b"), 20, true}, {"f", p("/d/f"), 10, false}};
  app.root = root_from_result(r);
  // The reference stays valid because only the children of a grow after it is taken, not the list
  // that holds a.
  TreeNode& a = *find_node(*app.root, p("/d/a"));
  a.loaded = true;
  a.children.push_back(node_from_entry({"x", p("/d/a/x"), 5, true}));
  return app;
}

// The path must be in the tree, as the result of find_node is dereferenced unchecked.
TreeNode& node(App& app, const char* path) { return *find_node(*app.root, p(path)); }

// The folder opens before its contents are known. Selecting it again neither closes it nor queues
// a second load.
TEST(CarryOut, SelectAnUnloadedFolderOpensAndQueuesIt) {
  App app = app_with_tree();
  TestHost host;
  carry_out(app, test::select(p("/d/b")), host);
  EXPECT_TRUE(path_equal(app.current, p("/d/b")));
  EXPECT_TRUE(node(app, "/d/b").expanded);
  ASSERT_EQ(app.pending_loads.size(), 1u);
  carry_out(app, test::select(p("/d/b")), host);  // again before its scan started
  EXPECT_EQ(app.pending_loads.size(), 1u);
  EXPECT_TRUE(node(app, "/d/b").expanded);
}

// Selecting a loaded folder leaves its expanded flag alone, whichever way it stands.
TEST(CarryOut, SelectALoadedCollapsedFolderKeepsItCollapsed) {
  App app = app_with_tree();
  TestHost host;
  carry_out(app, test::select(p("/d/a")), host);
  EXPECT_TRUE(path_equal(app.current, p("/d/a")));
  EXPECT_FALSE(node(app, "/d/a").expanded);
  EXPECT_TRUE(app.pending_loads.empty());

  node(app, "/d/a").expanded = true;  // and an open one stays open
  carry_out(app, test::select(p("/d/a")), host);
  EXPECT_TRUE(node(app, "/d/a").expanded);
}

// The paths are a file, a path below the unloaded b, one outside the drive and one below the
// unloaded a/x. None has a folder node to open, yet current moves to each, and it does so even
// without a tree.
TEST(CarryOut, SelectOfFilesAndUnknownPathsOnlyMovesCurrent) {
  for (const char* path : {"/d/f", "/d/b/deeper", "/elsewhere", "/d/a/x/not-loaded"}) {
    App app = app_with_tree();
    TestHost host;
    // A copy, since carry_out works on the app's own tree.
    const TreeNode before = *app.root;
    carry_out(app, test::select(p(path)), host);
    EXPECT_TRUE(path_equal(app.current, p(path))) << path;
    EXPECT_TRUE(app.pending_loads.empty()) << path;
    EXPECT_FALSE(node(app, "/d/f").expanded);
    EXPECT_EQ(node(app, "/d/b").expanded, before.children[1].expanded);
  }
  App no_tree;
  TestHost host;
  carry_out(no_tree, test::select(p("/d/b")), host);
  EXPECT_TRUE(path_equal(no_tree.current, p("/d/b")));
  EXPECT_TRUE(no_tree.pending_loads.empty());
}

TEST(CarryOut, ToggleFlipsAndQueuesOnlyWhenOpeningUnloaded) {
  App app = app_with_tree();
  TestHost host;
  carry_out(app, test::toggle(p("/d/a")), host);  // loaded: opens without a scan
  EXPECT_TRUE(node(app, "/d/a").expanded);
  EXPECT_TRUE(app.pending_loads.empty());
  carry_out(app, test::toggle(p("/d/a")), host);
  EXPECT_FALSE(node(app, "/d/a").expanded);
  EXPECT_TRUE(node(app, "/d/a").loaded);  // a collapse never unloads

  carry_out(app, test::toggle(p("/d/b")), host);
  EXPECT_TRUE(node(app, "/d/b").expanded);
  EXPECT_EQ(app.pending_loads.size(), 1u);
  EXPECT_TRUE(path_equal(app.current, p("/d")));  // toggling does not select
}

// An expanded folder that is not loaded closes on the first toggle without queuing anything. The
// second toggle opens it and queues its load, so a scan that brought nothing can be tried again.
TEST(CarryOut, ToggleAfterAScanThatEndedWithoutResult) {
  App app = app_with_tree();
  TestHost host;
  node(app, "/d/b").expanded = true;  // opened, its scan closed without a result
  carry_out(app, test::toggle(p("/d/b")), host);
  EXPECT_FALSE(node(app, "/d/b").expanded);
  EXPECT_TRUE(app.pending_loads.empty());
  carry_out(app, test::toggle(p("/d/b")), host);
  EXPECT_TRUE(node(app, "/d/b").expanded);
  ASSERT_EQ(app.pending_loads.size(), 1u);
  EXPECT_TRUE(path_equal(app.pending_loads[0], p("/d/b")));
}

// Neither path has a node: zz is missing from the loaded root, and y lies below a folder that is
// not loaded.
TEST(CarryOut, ToggleOfWhatIsNotInTheTreeDoesNothing) {
  App app = app_with_tree();
  TestHost host;
  carry_out(app, test::toggle(p("/d/zz")), host);
  carry_out(app, test::toggle(p("/d/a/x/y")), host);
  EXPECT_TRUE(app.pending_loads.empty());
  EXPECT_TRUE(path_equal(app.current, p("/d")));
  App no_tree;
  carry_out(no_tree, test::toggle(p("/d/b")), host);
  EXPECT_TRUE(no_tree.pending_loads.empty());
}

TEST(CarryOut, OpenHandsThePathToTheFileManagerOnly) {
  App app = app_with_tree();
  TestHost host;
  carry_out(app, test::open(p("/d/b")), host);
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_TRUE(path_equal(host.opened[0], p("/d/b")));
  EXPECT_TRUE(path_equal(app.current, p("/d")));
  EXPECT_FALSE(node(app, "/d/b").expanded);
  EXPECT_TRUE(app.pending_loads.empty());
}

TEST(CarryOut, DoubleClickFrameOpensWithoutSelectingAgain) {
  App app = app_with_tree();
  TestHost host;
  host.next_folders = test::select(p("/d/f"));
  app.update(host);
  // Moves current away from the file, so that a second select would show as a change.
  app.current = p("/d");
  // The second click's frame: the row hands back Open in place of Select.
  host.next_folders = test::open(p("/d/f"));
  app.update(host);
  EXPECT_TRUE(path_equal(app.current, p("/d")));
  ASSERT_EQ(host.opened.size(), 1u);
}

TEST(CanGoUp, OnlyBelowTheDrive) {
  struct Case {
    const char* current;
    const char* drive;
    bool up;
  };
  // Rows are current folder, drive and the expected answer. Going up is allowed only strictly
  // below the drive, whatever doubled or trailing separators the path has. So "/d//a/" passes,
  // while "/dd/a" fails although its text begins with "/d".
  const Case cases[] = {
      {"/d", "/d", false},    {"/d/", "/d", false},  // the same folder
      {"/d/a", "/d", true},   {"/d/a/x", "/d", true},
      {"/d//a/", "/d", true}, {"/e/a", "/d", false},  // a folder of the previous drive while another is scanned
      {"/dd/a", "/d", false},                         // whole components only
      {"/", "/d", false},     {"", "/d", false},
  };
  for (const auto& c : cases) EXPECT_EQ(can_go_up(p(c.current), p(c.drive)), c.up) << c.current << " in " << c.drive;
}

TEST(DriveLabel, EmptyForAnEmptyPath) { EXPECT_EQ(drive_label(Path()), ""); }

}  // namespace
}  // namespace bc
