#include "tree/largest_files.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace bc {
namespace {

std::vector<LargeFile> keep_all_then_cut(std::vector<LargeFile> files, std::size_t n) {
  std::sort(files.begin(), files.end(), ranks_before);
  if (files.size() > n) files.resize(n);
  return files;
}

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
  std::vector<LargestFiles> workers(4, LargestFiles(50));
  for (int i = 0; i < 2000; ++i) {
    LargeFile file{"f" + std::to_string(i), random() % 300};  // many ties
    all.push_back(file);
    LargestFiles& worker = workers[random() % workers.size()];
    if (worker.may_enter(file.size)) worker.offer(std::move(file));
  }
  LargestFiles merged(50);
  for (LargestFiles& worker : workers) merged.merge(std::move(worker));
  EXPECT_EQ(merged.take_sorted(), keep_all_then_cut(all, 50));
}

}  // namespace
}  // namespace bc
