#include <gtest/gtest.h>

#include "app/app.hpp"
#include "cache/cache_file.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"
#include "test_host.hpp"

namespace bc {
namespace {

// POSIX names may hold line breaks. A folder named like a key line must not
// reach the cache file as one: it would reset saved_unix and make the cache stale.
TEST(CacheForgeryPosix, ChildNamesWithLineBreaksAreLeftOut) {
  test::TempDir tmp;
  test::ScopedEnv env;
  test::isolate_cache(env, (tmp.path() / "ProgramData").string());
  const Path drive = tmp.path() / "drive";
  test::make_file(drive / "x\nsaved_unix = 0" / "big", 500);
  test::make_file(drive / "tab\there" / "f", 300);
  test::make_file(drive / "plain" / "f", 100);

  App app;
  app.exe_dir = tmp.path() / "exe";
  app.start_scan(drive);
  test::TestHost host;
  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return !app.scanning; }));
  ASSERT_EQ(app.root->children.size(), 3u);  // the window still shows all three

  const auto cached = load_cache(app.exe_dir);
  ASSERT_TRUE(cached.has_value());
  EXPECT_TRUE(is_fresh(*cached, unix_now()));
  ASSERT_EQ(cached->children.size(), 1u);
  EXPECT_EQ(cached->children[0].name, "plain");
}

// A name that is not UTF-8 has no text that names it: written as its display
// text it would come back as a folder that does not exist, opening empty while
// its size shows. Such a child is left out, so every cached path is real.
TEST(CacheForgeryPosix, ChildNamesThatAreNotUtf8AreLeftOut) {
  test::TempDir tmp;
  test::ScopedEnv env;
  test::isolate_cache(env, (tmp.path() / "ProgramData").string());
  const Path drive = tmp.path() / "drive";
  test::make_file(drive / "bad\xFF" / "big", 500);
  test::make_file(drive / "plain" / "f", 100);

  App app;
  app.exe_dir = tmp.path() / "exe";
  app.start_scan(drive);
  test::TestHost host;
  ASSERT_TRUE(test::run_frames_until(app, host, [&] { return !app.scanning; }));
  ASSERT_EQ(app.root->children.size(), 2u);

  const auto cached = load_cache(app.exe_dir);
  ASSERT_TRUE(cached.has_value());
  ASSERT_EQ(cached->children.size(), 1u);
  EXPECT_EQ(cached->children[0].name, "plain");
  for (const TreeNode& child : cached->children) EXPECT_TRUE(std::filesystem::exists(child.path)) << child.name;
}

}  // namespace
}  // namespace bc
