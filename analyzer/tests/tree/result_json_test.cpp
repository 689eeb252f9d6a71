/*
 * Pins the exact text that a scan result turns into as JSON. Inputs are built by hand and whole
 * output strings are compared, so spacing, key order and the form of numbers are part of what is
 * checked. The first test covers the escaping of strings; the other two run the complete writer,
 * first for figures and children, then for the lists cut to a limit.
 */
#include "tree/result_json.hpp"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(ResultJson, EscapesNamesAsJsonStrings) {
  struct Case {
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"plain.txt", R"("plain.txt")"},
      {"Документы", "\"Документы\""},
      {"say \"hi\"", R"("say \"hi\"")"},
      {R"(back\slash)", R"("back\\slash")"},
      {"tab\there\nnew\rret", R"("tab\there\nnew\rret")"},
      {std::string("nul\0end", 7), R"("nul\u0000end")"},
      {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
      {"\x08\x0c", R"("\u0008\u000c")"},
      {"emoji \xF0\x9F\x98\x80", "\"emoji \xF0\x9F\x98\x80\""},
      {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
      {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\""},                      // one U+FFFD for the cut sequence
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // an encoded surrogate
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong '/'
  };
  for (const Case& c : cases) {
    // Starting from a buffer that is not empty shows that the function appends and leaves the
    // earlier text alone.
    std::string out = "x";
    append_json_string(out, c.text);
    EXPECT_EQ(out, "x" + c.want) << c.want;
  }
}

TEST(ResultJson, FiguresAndChildrenInTheResultsOrder) {
  ScanResult result;
  result.files = 12;
  result.dirs = 3;
  // 2^64 - 1: a detour through a signed integer or a double would change its digits.
  result.total_size = 18446744073709551615u;
  // The paths given here do not show up in the output; a child is written as name, size and
  // directory flag.
  result.children = {{"big \"one\"", "/r/big", 18446744073709551000u, true}, {"small", "/r/small", 0, false}};
  EXPECT_EQ(scan_result_json(result), R"({"files": 12, "dirs": 3, "total_size": 18446744073709551615, "children": )"
                                      R"([["big \"one\"", 18446744073709551000, true], ["small", 0, false]]})");
  EXPECT_EQ(scan_result_json(ScanResult{}), R"({"files": 0, "dirs": 0, "total_size": 0, "children": []})");
}

TEST(ResultJson, ListsWithTheirPathsJoinedBySlashesCutToTop) {
  ScanResult result;
  // Joined from parts, so the path has the platform's own separator, while the expected text has
  // forward slashes.
  result.lists.largest = {{Path("a") / "b" / "c.iso", 900}, {Path("x\ty"), 800}, {Path("z"), 1}};
  result.lists.types = {{"iso", {1, 900}}, {std::string(NO_EXTENSION), {2, 801}}};
  const std::string want = R"j({"files": 0, "dirs": 0, "total_size": 0, "children": [], )j"
                           R"j("largest": [["a/b/c.iso", 900], ["x\ty", 800]], )j"
                           R"j("types": [["iso", 1, 900], ["(без расширения)", 2, 801]]})j";
  // The limit of 2 drops z, the third of the largest files, and leaves both rows of types.
  EXPECT_EQ(scan_result_json(result, 2), want);
}

}  // namespace
}  // namespace bc
