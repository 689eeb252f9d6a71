/*
 * Checks the bounded list of largest files against small hand-made cases and against a plain sort
 * of everything, then checks the compact path text its entries hold. Callers ask may_enter with
 * the size first and offer the file only if it says yes.
 */
#include "tree/largest_files.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace bc {
namespace {

// The slow but obvious answer: rank every file, then cut to n.
std::vector<LargeFile> keep_all_then_cut(std::vector<LargeFile> files, std::size_t n) {
  std::sort(files.begin(), files.end(), ranks_before);
  if (files.size() > n) files.resize(n);
  return files;
}

// Once three are held, big pushes out a/small. Then c/tie matches the smallest size held but its
// path ranks after b/tie, so it stays out.
TEST(LargestFiles, KeepsTheLargestLargestFirstTiesByPath) {
  LargestFiles top(3);
  for (const auto& [path, size] : std::vector<std::pair<const char*, std::uint64_t>>{
           {"a/small", 1}, {"b/tie", 50}, {"a/tie", 50}, {"big", 90}, {"c/tie", 50}, {"zero", 0}}) {
    if (top.may_enter(size)) top.offer(LargeFile{path, size});
  }
  const std::vector<LargeFile> want = {{"big", 90}, {"a/tie", 50}, {"b/tie", 50}};
  EXPECT_EQ(top.take_sorted(), want);
  EXPECT_EQ(top.size(), 0u);
}

TEST(LargestFiles, SaysBeforeAPathIsBuiltWhetherASizeCanEnter) {
  LargestFiles top(2);
  EXPECT_TRUE(top.may_enter(0));
  top.offer({"x", 10});
  top.offer({"y", 20});
  EXPECT_FALSE(top.may_enter(9));
  EXPECT_TRUE(top.may_enter(10));  // a tie may still enter by its path
  EXPECT_FALSE(LargestFiles(0).may_enter(1));
}

TEST(LargestFiles, MergedWorkersGiveWhatOneListOfEverythingGives) {
  std::mt19937 random(7);
  std::vector<LargeFile> all;
  // Each worker keeps as many as the merged list, since all of the top 50 could fall to one
  // worker.
  std::vector<LargestFiles> workers(4, LargestFiles(50));
  for (int i = 0; i < 2000; ++i) {
    LargeFile file{"f" + std::to_string(i), random() % 300};  // many ties
    // Copied before the offer below moves the file away.
    all.push_back(file);
    LargestFiles& worker = workers[random() % workers.size()];
    if (worker.may_enter(file.size)) worker.offer(std::move(file));
  }
  LargestFiles merged(50);
  for (LargestFiles& worker : workers) merged.merge(std::move(worker));
  EXPECT_EQ(merged.take_sorted(), keep_all_then_cut(all, 50));
}

// A listed file's path keeps its text alone, and answers as the Path it stands for.
TEST(LargestFiles, APathTextAnswersAsItsPath) {
  // Covers doubled and trailing separators, an empty path, a rooted one, and a backslash, which
  // separates folders only on Windows. Expected values come from Path itself, so they hold on
  // either platform.
  for (const char* text : {"a/b/c.iso", "a//b/", "photo.JPG", "", "/abs/x", "dir\\name.tar.gz"}) {
    const Path path = path_from_utf8(text);
    const PathText kept = path;
    EXPECT_EQ(kept.native(), path.native()) << text;
    EXPECT_EQ(Path(kept), path) << text;
    EXPECT_EQ(kept.empty(), path.empty()) << text;
    EXPECT_EQ(kept.is_relative(), path.is_relative()) << text;
    EXPECT_EQ(kept.has_root_name(), path.has_root_name()) << text;
    EXPECT_EQ(kept.filename(), path.filename()) << text;
    EXPECT_EQ(kept.extension(), path.extension()) << text;
    std::vector<Path> steps;
    for (const Path& step : kept) steps.push_back(step);
    EXPECT_EQ(steps, std::vector<Path>(path.begin(), path.end())) << text;
    // Both are streamed so that any quoting Path adds is compared too.
    std::ostringstream printed, want;
    printed << kept;
    want << path;
    EXPECT_EQ(printed.str(), want.str()) << text;
  }
  EXPECT_EQ(PathText::from_native(Path("x/y").native()), PathText(Path("x/y")));
}

}  // namespace
}  // namespace bc
