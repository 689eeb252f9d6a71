/*
 * Checks how the totals of a scan become the result for a root: children ordered from the largest,
 * ties left in the order found, the list cut at MAX_CHILDREN and each child's path joined to the
 * root. The totals are made by hand rather than gathered from a disk, so sizes and order of
 * discovery are under the tests' control.
 */
#include "tree/totals.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bc {
namespace {

// The name is stored in the path's native form, which is wide on some platforms, so the UTF-8 text
// is converted rather than copied.
TopTotals top(const std::string& name, std::uint64_t size, bool is_dir = false) {
  return TopTotals{path_from_utf8(name).native(), size, is_dir};
}

std::vector<std::string> names_of(const ScanResult& r) {
  std::vector<std::string> out;
  for (const ScanEntry& e : r.children) out.push_back(e.name);
  return out;
}

TEST(ScanTotals, ResultListsChildrenLargestFirstWithTiesInTheOrderFound) {
  struct Case {
    const char* what;
    std::vector<TopTotals> tops;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases{
      {"none", {}, {}},
      {"by size", {top("s", 1), top("l", 30), top("m", 20)}, {"l", "m", "s"}},
      {"ties keep their order", {top("b", 5), top("a", 5), top("big", 9), top("c", 5)}, {"big", "b", "a", "c"}},
      {"empty ones last, in order", {top("z", 0, true), top("y", 0), top("x", 1)}, {"x", "z", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(names_of(scan_result(Path("root"), ScanTotals{0, 0, 0, c.tops})), c.want);
  }
}

TEST(ScanTotals, ResultCarriesTheSumsAndJoinsEachChildToTheRoot) {
  const Path root = Path("base") / "root";
  // The larger child is given second and must come out first, so the checks by index cover the
  // sorting too. Its sizes add up to the total: 34 + 1200 = 1234.
  ScanTotals totals{7, 3, 1234, {top("file.txt", 34), top("Папка", 1200, true)}, true};
  const ScanResult r = scan_result(root, std::move(totals));
  EXPECT_EQ(r.root, root);
  EXPECT_EQ(r.files, 7u);
  EXPECT_EQ(r.dirs, 3u);
  EXPECT_EQ(r.total_size, 1234u);
  EXPECT_TRUE(r.root_unreadable);
  ASSERT_EQ(r.children.size(), 2u);
  EXPECT_EQ(r.children[0].name, "Папка");
  EXPECT_EQ(r.children[0].path, root / path_from_utf8("Папка"));
  EXPECT_EQ(r.children[0].size, 1200u);
  EXPECT_TRUE(r.children[0].is_dir);
  EXPECT_EQ(r.children[1].path, root / "file.txt");
  EXPECT_FALSE(r.children[1].is_dir);
}

// Past MAX_CHILDREN the smallest go; among equals the ones found last.
TEST(ScanTotals, ResultKeepsTheLargestUpToTheLimit) {
  ScanTotals totals;
  // Entries t0 to t19 have size 1 and the rest size 2. Ten entries are too many, so ten of the
  // small ones stay, t0 to t9, behind all the large ones.
  for (std::size_t i = 0; i < MAX_CHILDREN + 10; ++i)
    totals.tops.push_back(top("t" + std::to_string(i), i < 20 ? 1 : 2));
  const ScanResult r = scan_result(Path("root"), std::move(totals));
  ASSERT_EQ(r.children.size(), MAX_CHILDREN);
  EXPECT_EQ(r.children.front().name, "t20");
  // MAX_CHILDREN - 10 entries have size 2, so the last of them sits at index MAX_CHILDREN - 11.
  EXPECT_EQ(r.children[MAX_CHILDREN - 11].name, "t" + std::to_string(MAX_CHILDREN + 9));
  EXPECT_EQ(r.children[MAX_CHILDREN - 10].name, "t0");
  EXPECT_EQ(r.children.back().name, "t9");
}

}  // namespace
}  // namespace bc
