#include <gtest/gtest.h>

#include "platform/paths.hpp"

namespace bc {
namespace {

TEST(PosixPaths, CompareByWholeComponents) {
  struct Row {
    const char* a;
    const char* b;
    bool equal, a_starts_with_b;
  };
  const Row rows[] = {
      {"/home/user", "/home/user", true, true},
      {"/home//user/", "/home/user", true, true},
      {"/home/user", "/home", false, true},
      {"/home/ab", "/home/a", false, false},
      {"/Home", "/home", false, false},
      {"/", "/", true, true},
      {"/x", "/", false, true},
      {"home", "/home", false, false},
      {"/a/./b", "/a/b", true, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(path_equal(r.a, r.b), r.equal) << r.a << " vs " << r.b;
    EXPECT_EQ(path_starts_with(r.a, r.b), r.a_starts_with_b) << r.a << " vs " << r.b;
  }
}

TEST(PosixPaths, ComponentsAndNames) {
  EXPECT_EQ(first_component("/home/u"), "/");
  EXPECT_EQ(first_component("rel/x"), "rel");
  EXPECT_EQ(first_component(""), std::nullopt);
  EXPECT_EQ(final_component("/home/u/"), "u");
  EXPECT_EQ(final_component("/"), std::nullopt);
  EXPECT_EQ(parent_of("/home/u"), Path("/home"));
  EXPECT_EQ(parent_of("/home"), Path("/"));
  EXPECT_EQ(parent_of("/"), std::nullopt);
  EXPECT_EQ(display_name("/"), "/");
  EXPECT_EQ(join("/", "x"), Path("/x"));
  EXPECT_EQ(join("/a", "x"), Path("/a/x"));
}

TEST(PosixPaths, InvalidUtf8BecomesReplacementPerBadSequence) {
  const std::string R = "\xEF\xBF\xBD";
  struct Row {
    std::string in, out;
  };
  const Row rows[] = {
      {"plain", "plain"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", "\xD0\x9F\xD1\x80\xD0\xB8"},
      {"a\xFF"
       "b",
       "a" + R + "b"},
      {"\xE2\x82", R},              // truncated sequence: one replacement
      {"\xC0\xAF", R + R},          // overlong: every byte bad
      {"\xED\xA0\x80", R + R + R},  // encoded surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const Row& r : rows) EXPECT_EQ(display_text(Path(r.in)), r.out) << r.in;
}

// A name is shown on one line: a newline (legal in POSIX names) must not break
// the row, so control characters show as their pictures. The exact text, which
// names the file, keeps them.
TEST(PosixPaths, ControlCharactersShowAsTheirPictures) {
  struct Row {
    std::string in, out;
  };
  const Row rows[] = {
      {"two\nlines", "two\u240Alines"},
      {"tab\there\r", "tab\u2409here\u240D"},
      {"\x01\x1F\x7F", "\u2401\u241F\u2421"},
      {"\xD0\x94\n\xFF", "\xD0\x94\u240A\xEF\xBF\xBD"},  // with Cyrillic and a bad byte
      {"~ !", "~ !"},                                    // printable ASCII stays
  };
  for (const Row& r : rows) {
    EXPECT_EQ(display_text(Path(r.in)), r.out) << r.in;
    EXPECT_EQ(display_name(Path("/tmp/" + r.in)), r.out) << r.in;
  }
  EXPECT_EQ(exact_text(Path("/tmp/two\nlines")), "/tmp/two\nlines");
}

// Only a path that is UTF-8 has a text that names it.
TEST(PosixPaths, ExactTextOnlyForUtf8) {
  EXPECT_EQ(exact_text(Path("/home/\xD0\x94 = x")), "/home/\xD0\x94 = x");
  EXPECT_EQ(exact_text(Path("/home/\xEF\xBF\xBD")), "/home/\xEF\xBF\xBD");  // U+FFFD itself is a name like any
  EXPECT_EQ(exact_text(Path("/home/a\xFF")), std::nullopt);
  EXPECT_EQ(exact_text(Path("/home/\xED\xA0\x80")), std::nullopt);
}

}  // namespace
}  // namespace bc
