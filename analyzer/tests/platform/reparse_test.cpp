#include <gtest/gtest.h>

#include "platform/reparse.hpp"

namespace bc::platform {
namespace {

TEST(ClassifyListed, ReparseTagsDecideLinksAndSkippedFolders) {
  constexpr std::uint32_t SYMLINK = 0xA000000C, JUNCTION = 0xA0000003, CLOUD = 0x9000001A, DEDUP = 0x80000013;
  struct Row {
    std::uint32_t attrs, tag;
    EntryKind want;
  };
  const Row rows[] = {
      {0x20, 0, EntryKind::File},
      {0x10, 0, EntryKind::Dir},
      {0x10, SYMLINK, EntryKind::Dir},  // a tag without the reparse attribute means nothing
      {0x10 | 0x400, JUNCTION, EntryKind::Link},
      {0x10 | 0x400, SYMLINK, EntryKind::Link},
      {0x20 | 0x400, SYMLINK, EntryKind::Link},  // file symlink
      {0x10 | 0x400, CLOUD, EntryKind::Skip},
      {0x20 | 0x400, DEDUP, EntryKind::File},  // a reparse point on a file is still a file
  };
  for (const Row& r : rows) EXPECT_EQ(classify_listed(r.attrs, r.tag), r.want) << std::hex << r.attrs << " " << r.tag;
}

}  // namespace
}  // namespace bc::platform
