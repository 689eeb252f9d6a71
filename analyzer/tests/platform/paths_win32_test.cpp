/*
 * Pins down how Windows paths are compared, split, joined and turned into text. Comparison and
 * splitting work on whole components, not on characters. The display text may replace what UTF-8
 * cannot hold, while the exact text is given only when nothing would be lost.
 */
#include <gtest/gtest.h>

#include "platform/paths.hpp"

namespace bc {
namespace {

TEST(WindowsPaths, CompareByWholeComponentsWithBothSeparators) {
  struct Row {
    const wchar_t* a;
    const wchar_t* b;
    bool equal, a_starts_with_b;
  };
  // Repeated and trailing separators do not count, but letter case does. "C:x" is relative to the
  // drive's current folder and so differs from "C:\x".
  const Row rows[] = {
      {L"C:\\Windows", L"C:/Windows/", true, true},
      {L"C:\\\\Windows\\\\System32", L"C:\\Windows", false, true},
      {L"C:\\ab", L"C:\\a", false, false},
      {L"C:\\Windows", L"C:\\windows", false, false},
      {L"C:\\", L"C:\\", true, true},
      {L"C:\\x", L"C:\\", false, true},
      {L"D:\\x", L"C:\\", false, false},
      {L"C:x", L"C:\\x", false, false},
      {L"\\\\srv\\share\\d", L"\\\\srv\\share", false, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(path_equal(r.a, r.b), r.equal) << display_text(Path(r.a)) << " vs " << display_text(Path(r.b));
    EXPECT_EQ(path_starts_with(r.a, r.b), r.a_starts_with_b)
        << display_text(Path(r.a)) << " vs " << display_text(Path(r.b));
  }
}

// The first component of an absolute path is the drive without its backslash. A bare root has
// neither a final name nor a parent, which ends a walk upwards.
TEST(WindowsPaths, ComponentsAndNames) {
  EXPECT_EQ(first_component(L"C:\\Windows"), L"C:");
  EXPECT_EQ(first_component(L"D:\\Data\\Projects"), L"D:");
  EXPECT_EQ(final_component(L"C:\\Windows\\"), L"Windows");
  EXPECT_EQ(final_component(L"C:\\"), std::nullopt);
  EXPECT_EQ(parent_of(L"C:\\Windows"), Path(L"C:\\"));
  EXPECT_EQ(parent_of(L"C:\\"), std::nullopt);
  EXPECT_EQ(display_name(L"C:\\"), "C:\\");
  EXPECT_EQ(join(L"C:\\", L"Windows"), Path(L"C:\\Windows"));
  EXPECT_EQ(join(L"C:\\Data", L"x"), Path(L"C:\\Data\\x"));
}

TEST(WindowsPaths, UnpairedSurrogatesBecomeReplacement) {
  const std::wstring lone_high = std::wstring(L"a") + wchar_t(0xD800) + L"b";
  const std::wstring lone_low = std::wstring(1, wchar_t(0xDC00));
  // The surrogate pair for U+1F600, which UTF-8 writes as the four bytes F0 9F 98 80; both
  // directions of the conversion are checked against it.
  const std::wstring pair = {wchar_t(0xD83D), wchar_t(0xDE00)};
  EXPECT_EQ(display_text(Path(lone_high)),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(display_text(Path(lone_low)), "\xEF\xBF\xBD");
  EXPECT_EQ(display_text(Path(pair)), "\xF0\x9F\x98\x80");
  EXPECT_EQ(path_from_utf8("\xD0\x9F\xF0\x9F\x98\x80").native(), std::wstring(L"\x041F") + pair);
}

// A stray continuation byte or a cut sequence is one U+FFFD; the next byte stays.
TEST(WindowsPaths, BadUtf8KeepsTheBytesAfterIt) {
  // The literals are split because A, B and C are hex digits and would otherwise be read as part
  // of the escape before them.
  EXPECT_EQ(path_from_utf8("\x80"
                           "A\xE2\x82"
                           "B\xF0\x9F"
                           "C")
                .native(),
            L"\xFFFD"
            L"A\xFFFD"
            L"B\xFFFD"
            L"C");
}

// Only a path without unpaired surrogates has a text that names it.
TEST(WindowsPaths, ExactTextOnlyWithoutUnpairedSurrogates) {
  // A U+FFFD that is really in the name is kept as text; only a half pair, high or low, leaves the
  // path without one.
  EXPECT_EQ(exact_text(Path(std::wstring(L"C:\\\x0414\xFFFD") + wchar_t(0xD83D) + wchar_t(0xDE00))),
            "C:\\\xD0\x94\xEF\xBF\xBD\xF0\x9F\x98\x80");
  EXPECT_EQ(exact_text(Path(std::wstring(L"C:\\a") + wchar_t(0xD800))), std::nullopt);
  EXPECT_EQ(exact_text(Path(std::wstring(L"C:\\") + wchar_t(0xDC00) + L"b")), std::nullopt);
}

}  // namespace
}  // namespace bc
