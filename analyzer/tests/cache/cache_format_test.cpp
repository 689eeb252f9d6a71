#include <gtest/gtest.h>

#include "cache/cache_file.hpp"

namespace bc {
namespace {

using namespace std::string_view_literals;

constexpr bool WINDOWS = Path::preferred_separator == '\\';

TreeNode child(const char* path, std::uint64_t size, bool is_dir) {
  TreeNode n;
  n.path = path_from_utf8(path);
  n.name = display_name(n.path);
  n.size = size;
  n.is_dir = is_dir;
  return n;
}

TreeNode root_with(std::vector<TreeNode> children) {
  TreeNode root = root_node(path_from_utf8("/c"));
  root.children = std::move(children);
  root.loaded = true;
  return root;
}

const Path DRIVE = path_from_utf8("/c");

ScanFigures figures() { return {500000000000, 380000000000, 123456, 7890, U128(83456)}; }

TEST(FormatCache, WritesTheNineLinesAndOneLinePerChild) {
  TreeNode windows = child("/c/Windows", 30000, true);
  windows.children.push_back(child("/c/Windows/System32", 29000, true));  // deeper levels are never written
  const TreeNode root = root_with({windows, child("/c/pagefile.sys", 20000, false), child("/c/Пусто", 0, true)});
  EXPECT_EQ(format_cache(DRIVE, figures(), 1700000000, root),
            "# Brindlecrest config v1\n"
            "saved_unix = 1700000000\n"
            "drive = /c\n"
            "disk_total = 500000000000\n"
            "disk_free = 380000000000\n"
            "files = 123456\n"
            "dirs = 7890\n"
            "scan_ms = 83456\n"
            "# children: path<TAB>size<TAB>D|F\n"
            "/c/Windows\t30000\tD\n"
            "/c/pagefile.sys\t20000\tF\n"
            "/c/Пусто\t0\tD\n");
}

TEST(FormatCache, NumbersArePlainDecimal) {
  ScanFigures f = figures();
  f.disk_total = 0;
  f.disk_free = 18446744073709551615ull;
  f.scan_ms = U128(1, 0);
  const auto text = format_cache(DRIVE, f, 0, root_with({}));
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("\nsaved_unix = 0\n"), std::string::npos);
  EXPECT_NE(text->find("\ndisk_total = 0\n"), std::string::npos);
  EXPECT_NE(text->find("\ndisk_free = 18446744073709551615\n"), std::string::npos);
  EXPECT_NE(text->find("\nscan_ms = 18446744073709551616\n"), std::string::npos);
  EXPECT_EQ(text->back(), '\n');
  EXPECT_EQ(text->find('\r'), std::string::npos);
}

TEST(FormatCache, ReadsBackAsWritten) {
  const TreeNode root =
      root_with({child("/home/a", 9, true), child("/home/b c", 8, false), child("/home/a = b", 7, true)});
  ScanFigures f = figures();
  f.scan_ms = U128(7, 7);
  const auto text = format_cache(path_from_utf8("/home"), f, 1234, root);
  ASSERT_TRUE(text.has_value());
  const auto back = parse_cache(*text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->saved_unix, 1234u);
  EXPECT_EQ(back->drive, "/home");
  EXPECT_EQ(back->figures, f);
  // A folder named with " = " is a child, not a key line with an unknown key.
  ASSERT_EQ(back->children.size(), 3u);
  EXPECT_EQ(back->children[0].name, "a");
  EXPECT_TRUE(back->children[0].is_dir);
  EXPECT_EQ(back->children[1].name, "b c");
  EXPECT_EQ(back->children[1].size, 8u);
  EXPECT_FALSE(back->children[1].is_dir);
  EXPECT_EQ(back->children[2].path, path_from_utf8("/home/a = b"));
  EXPECT_EQ(back->children[2].size, 7u);
}

// A name that is not Unicode text: bytes that are not UTF-8 on POSIX, an
// unpaired surrogate on Windows.
NativeString not_unicode(const char* before, const char* after) {
  NativeString native = path_from_utf8(before).native();
  native += static_cast<NativeChar>(sizeof(NativeChar) == 2 ? 0xD800 : 0xFF);
  native += path_from_utf8(after).native();
  return native;
}

TreeNode child_at(NativeString native, std::uint64_t size) {
  TreeNode n;
  n.path = Path(std::move(native));
  n.name = display_name(n.path);
  n.size = size;
  return n;
}

// Every child line reads back as the same path, or the child is left out: a
// path the reader would turn into another (that names nothing, or opens empty
// while its size shows) or refuse is worse than a missing one.
TEST(FormatCache, LeavesOutChildrenThatWouldNotReadBackAsThemselves) {
  TreeNode root = root_with({
      child("/data/x\nsaved_unix = 0", 50, true),  // POSIX names may hold line breaks and tabs
      child("/data/tab\there", 40, false),
      child("/data/cr\r", 30, true),
      child_at(not_unicode("/data/bad", ""), 25),
      child(("/data/" + std::string(MAX_PATH_TEXT, 'a')).c_str(), 24, false),
      child("# not a path", 23, false),  // relative ones could pass for a comment ...
      child("files = 1", 22, false),     // ... or a key line
      child("/data/kept", 20, false),
      child("/data/files = 1", 10, false),
      child_at(path_from_utf8("/data/photos\0-old-backup"sv).native(), 19),
      child("/other/x", 18, true),  // only the drive's own children are written
      child("/data/a/b", 17, true),
      child("/data/..", 16, true),
      child("/data", 15, true),
  });
  if (WINDOWS) root.children.push_back(child("/data/D:evil", 14, false));
  const auto text = format_cache(path_from_utf8("/data"), figures(), 1700000000, root);
  ASSERT_TRUE(text.has_value());
  const auto back = parse_cache(*text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->saved_unix, 1700000000u);
  EXPECT_EQ(back->figures, figures());
  ASSERT_EQ(back->children.size(), 2u);
  EXPECT_EQ(back->children[0].path, path_from_utf8("/data/kept"));
  EXPECT_EQ(back->children[1].path, path_from_utf8("/data/files = 1"));
}

// The reader keeps no child of a file without a drive: none is written.
TEST(FormatCache, NoChildWithoutADrive) {
  const auto text = format_cache(Path(), figures(), 1, root_with({child("a", 1, false)}));
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(text->ends_with("# children: path<TAB>size<TAB>D|F\n")) << *text;
}

TEST(FormatCache, WritesAtMostMaxChildren) {
  std::vector<TreeNode> children;
  for (std::size_t i = 0; i < MAX_CHILDREN + 5; ++i)
    children.push_back(child(("/c/" + std::to_string(i)).c_str(), 1, false));
  const auto text = format_cache(DRIVE, figures(), 1, root_with(children));
  ASSERT_TRUE(text.has_value());
  const auto back = parse_cache(*text);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->children.size(), MAX_CHILDREN);
  EXPECT_EQ(back->children.back().name, std::to_string(MAX_CHILDREN - 1));
}

// No line could carry the drive back as itself: nothing is written.
TEST(FormatCache, NothingForADriveThatWouldNotReadBack) {
  std::vector<NativeString> drives = {
      path_from_utf8("/mnt/a\nfiles = 1").native(),
      path_from_utf8("/mnt/a\0b"sv).native(),
      path_from_utf8("/mnt/a\r").native(),
      not_unicode("/mnt/", ""),
      path_from_utf8("/mnt/a ").native(),
      path_from_utf8(" /mnt/a").native(),
      path_from_utf8("/" + std::string(MAX_PATH_TEXT, 'a')).native(),
  };
  if (WINDOWS) drives.push_back(path_from_utf8("/mnt/a\x01").native());
  for (const NativeString& drive : drives) {
    EXPECT_FALSE(format_cache(Path(drive), figures(), 1, root_with({})).has_value()) << display_text(Path(drive));
  }
}

TEST(UnixSeconds, WholeSecondsSince1970) {
  using namespace std::chrono;
  EXPECT_EQ(unix_seconds(system_clock::time_point{}), 0u);
  EXPECT_EQ(unix_seconds(system_clock::time_point{milliseconds(1999)}), 1u);
  EXPECT_EQ(unix_seconds(system_clock::time_point{seconds(1700000000)}), 1700000000u);
  EXPECT_EQ(unix_seconds(system_clock::time_point{seconds(-5)}), 0u);
  const auto now = unix_now();
  EXPECT_GT(now, 1600000000u);  // the test machine's clock is past 2020
}

}  // namespace
}  // namespace bc
