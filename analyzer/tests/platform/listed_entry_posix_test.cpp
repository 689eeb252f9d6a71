/*
 * Decides what a folder listing keeps from three inputs: the type the directory read reported, the
 * stat result if there is one, and the error if there is none. Stat data wins over the reported
 * type, and without it the reported type stands, with unknown taken as a file. Only an entry that
 * has vanished (ENOENT) is dropped; other errors keep it with zero sizes.
 */
#include "platform/posix/listed_entry.hpp"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

namespace bc::platform {
namespace {

// Fields not set here stay zero; the block count is in units of 512 bytes.
struct stat stat_of(mode_t type, off_t size, blkcnt_t blocks = 0) {
  struct stat st {};
  st.st_mode = type | 0644;
  st.st_size = size;
  st.st_blocks = blocks;
  return st;
}

TEST(ListedEntry, EveryEntryButAVanishedOneIsKept) {
  const struct stat dir = stat_of(S_IFDIR, 4096, 8);
  const struct stat file = stat_of(S_IFREG, 5, 8);
  // A size of 1 TiB with 16 blocks in use: the allocated size must be 16 * 512 = 8192, not derived
  // from the length.
  const struct stat sparse = stat_of(S_IFREG, off_t{1} << 40, 16);
  const struct stat inline_data = stat_of(S_IFREG, 60, 0);
  const struct stat link = stat_of(S_IFLNK, 9);
  const struct stat fifo = stat_of(S_IFIFO, 0);
  struct Case {
    const char* what;
    unsigned char type;
    const struct stat* st;
    int error;
    std::optional<EntryKind> kind;  // none: left out
    std::uint64_t size;
    std::uint64_t allocated;  // the blocks in use, in bytes
  };
  const Case cases[] = {
      {"unknown type, unreadable", DT_UNKNOWN, nullptr, EACCES, EntryKind::File, 0, 0},
      {"unknown type, i/o error", DT_UNKNOWN, nullptr, EIO, EntryKind::File, 0, 0},
      {"unknown type, vanished", DT_UNKNOWN, nullptr, ENOENT, std::nullopt, 0, 0},
      {"file, unreadable", DT_REG, nullptr, EACCES, EntryKind::File, 0, 0},
      {"file, vanished", DT_REG, nullptr, ENOENT, std::nullopt, 0, 0},
      {"link, unreadable", DT_LNK, nullptr, EACCES, EntryKind::Link, 0, 0},
      {"unknown type, a folder", DT_UNKNOWN, &dir, 0, EntryKind::Dir, 0, 0},
      {"unknown type, a file", DT_UNKNOWN, &file, 0, EntryKind::File, 5, 4096},
      {"a sparse file", DT_REG, &sparse, 0, EntryKind::File, std::uint64_t{1} << 40, 8192},
      {"a file kept inside its inode", DT_REG, &inline_data, 0, EntryKind::File, 60, 0},
      {"unknown type, a link", DT_UNKNOWN, &link, 0, EntryKind::Link, 9, 0},
      {"listed as a file, now a link", DT_REG, &link, 0, EntryKind::Link, 9, 0},
      {"a pipe", DT_FIFO, &fifo, 0, EntryKind::File, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<ListedEntry> got = listed_entry(c.type, c.st, c.error);
    ASSERT_EQ(got.has_value(), c.kind.has_value()) << c.what;
    // The assertion above has shown that both sides are empty here, so there is nothing more to
    // compare.
    if (!got) continue;
    EXPECT_EQ(got->kind, *c.kind) << c.what;
    EXPECT_EQ(got->size, c.size) << c.what;
    EXPECT_EQ(got->allocated, c.allocated) << c.what;
  }
}

}  // namespace
}  // namespace bc::platform
