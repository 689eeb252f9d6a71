// The tree a cache file describes.
#include <gtest/gtest.h>

#include "cache/startup.hpp"

namespace bc {
namespace {

TEST(CachedRoot, SumsSaturate) {
  CachedScan cached;
  cached.drive = "/d";
  for (std::uint64_t size : {~std::uint64_t{0}, std::uint64_t{5}}) {
    TreeNode n;
    n.size = size;
    cached.children.push_back(n);
  }
  EXPECT_EQ(cached_root(cached).size, ~std::uint64_t{0});
}

}  // namespace
}  // namespace bc
