/*
 * Feeds hand-written system answers to the functions that work out the list of drives, so no real
 * drive or mount matters. One path splits a buffer of zero-ended UTF-16 roots; the other parses
 * mount table text into entries, then filters and sorts them into drives. Both fall back to a
 * single default root when nothing usable is found. The remaining tests ask which mount holds a
 * path, whether one lies below a folder, and which file systems count as network or are skipped.
 */
#include "platform/drive_list.hpp"

#include <gtest/gtest.h>

#include <set>

namespace bc::platform {
namespace {

using Drives = std::vector<std::string>;

// Content replaces as many zeros as it has units, so the buffer keeps its full length as long as
// the content fits in it.
std::u16string full_buffer(std::u16string_view content) {
  std::u16string buffer(DRIVE_BUFFER_UNITS, u'\0');
  buffer.replace(0, content.size(), content);
  return buffer;
}

// The result is the unit count reported for the buffer. It is kept apart from the content so that
// a row can claim failure, too few units or more than fit.
struct BufferCase {
  const char* name;
  std::u16string_view content;
  std::uint32_t result;
  Drives expected;
};

TEST(DrivesFromBuffer, Table) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the embedded zeros, at which a plain literal would be cut. Two roots take
  // 8 units: with a result of 7 the zero that ends the second one is out of reach, so that root is
  // dropped. Zero, or more than the buffer holds, gives the default root even though the content
  // names others.
  const BufferCase cases[] = {
      {"two roots", u"C:\\\0D:\\\0"sv, 8, {"C:\\", "D:\\"}},
      {"first letter A", u"A:\\\0C:\\\0"sv, 8, {"A:\\", "C:\\"}},
      {"failure", u"C:\\\0D:\\\0"sv, 0, {"C:\\"}},
      {"buffer too small", u"C:\\\0D:\\\0"sv, DRIVE_BUFFER_UNITS + 1, {"C:\\"}},
      {"exactly the buffer", u"D:\\\0"sv, DRIVE_BUFFER_UNITS, {"D:\\"}},
      {"only zeros", u"\0\0\0\0"sv, 4, {"C:\\"}},
      {"empty texts between zeros skipped", u"\0\0E:\\\0\0F:\\\0"sv, 11, {"E:\\", "F:\\"}},
      {"units past the result ignored", u"C:\\\0D:\\\0"sv, 4, {"C:\\"}},
      {"a root not ended by a zero is not added", u"C:\\\0D:\\\0"sv, 7, {"C:\\"}},
      {"surrogates become question marks", u"\xD800:\\\0X\xDC00\0"sv, 7, {"?:\\", "X?"}},
      {"other units as UTF-8", u"\x0416:\\\0\x20AC:\\\0"sv, 8, {"\xD0\x96:\\", "\xE2\x82\xAC:\\"}},
  };
  for (const BufferCase& c : cases) {
    EXPECT_EQ(drives_from_buffer(full_buffer(c.content), c.result), c.expected) << c.name;
  }
}

TEST(ParseMountinfo, FieldsEscapesAndMalformedLines) {
  // The type is the field after the lone dash, and the dash has no fixed position: none, one or
  // two optional fields precede it here. Escapes are three octal digits, so \040 is a space, \011
  // a tab and \134 a backslash. Malformed lines are dropped without ending the parse, which leaves
  // five entries of nine lines.
  const std::string text =
      "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
      "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
      "40 27 8:2 / /mnt/my\\040disk\\011x\\134y rw master:3 shared:4 - vfat /dev/sdb1 rw\n"
      "41 27 8:3 / /media/bad\\9 rw - ext4 /dev/sdc rw\n"
      "too few fields\n"
      "42 27 8:4 / /no/dash rw ext4 /dev/sdd rw\n"
      "43 27 8:5 / /no/type rw -\n"
      "\n"
      "44 27 8:6 /sub /srv rw - xfs /dev/sde rw";  // no newline at the end
  const std::vector<MountEntry> mounts = parse_mountinfo(text);
  ASSERT_EQ(mounts.size(), 5u);
  EXPECT_EQ(mounts[0].mount_point, "/");
  EXPECT_EQ(mounts[0].fs_type, "ext4");
  EXPECT_EQ(mounts[1].fs_type, "proc");
  EXPECT_EQ(mounts[2].mount_point, "/mnt/my disk\tx\\y");
  EXPECT_EQ(mounts[2].fs_type, "vfat");
  EXPECT_EQ(mounts[3].mount_point, "/media/bad\\9");  // not an escape: kept as written
  EXPECT_EQ(mounts[4].mount_point, "/srv");
  EXPECT_EQ(mounts[4].fs_type, "xfs");
}

TEST(DrivesFromMounts, KeepsRealLocalFoldersRootFirstThenByPath) {
  // An entry is dropped for its type, for a path that is not absolute, or because the callback
  // says it is no folder, as with /etc/hosts. The repeated /home is listed once, and an overlay
  // counts as real.
  const std::vector<MountEntry> mounts = {
      {"/proc", "proc"},
      {"/sys", "sysfs"},
      {"/sys/fs/cgroup", "cgroup2"},
      {"/dev", "devtmpfs"},
      {"/dev/shm", "tmpfs"},
      {"/home", "ext4"},
      {"/", "overlay"},
      {"/boot/efi", "vfat"},
      {"/net", "nfs4"},
      {"/etc/hosts", "ext4"},
      {"/home", "ext4"},
      {"/data", "btrfs"},
      {"relative", "ext4"},
      {"/snap/core/17200", "squashfs"},
  };
  const std::set<std::string> files = {"/etc/hosts"};
  const auto is_folder = [&](const std::string& p) { return files.count(p) == 0; };
  EXPECT_EQ(drives_from_mounts(mounts, is_folder), (Drives{"/", "/boot/efi", "/data", "/home"}));
}

TEST(DrivesFromMounts, NothingUsableGivesRoot) {
  const auto any_folder = [](const std::string&) { return true; };
  EXPECT_EQ(drives_from_mounts({}, any_folder), Drives{"/"});
  EXPECT_EQ(drives_from_mounts({{"/proc", "proc"}, {"/run", "tmpfs"}}, any_folder), Drives{"/"});
  const auto no_folder = [](const std::string&) { return false; };
  // The fallback is not put to the callback: root is returned even though the callback has just
  // rejected it.
  EXPECT_EQ(drives_from_mounts({{"/", "ext4"}}, no_folder), Drives{"/"});
}

TEST(DrivesFromMounts, RootNeedNotBeMountedItself) {
  const auto any_folder = [](const std::string&) { return true; };
  // Root stands in for an empty list only; it is not added to one that has entries.
  EXPECT_EQ(drives_from_mounts({{"/z", "ext4"}, {"/a b", "ext4"}}, any_folder), (Drives{"/a b", "/z"}));
}

TEST(MountHolding, DeepestPointAboveThePathLastOfAStack) {
  // Of two mounts on the same point the later one wins, since it hides the earlier: btrfs for the
  // root, cifs for /home/a. Depth decides before order, so /home still beats the root entry at the
  // end. Matching goes by whole steps: /home/abc belongs to /home, not to /home/a or /home/ab, and
  // /homework belongs to the root.
  const std::vector<MountEntry> mounts = {{"/", "ext4"},       {"/home", "xfs"},      {"/home/a", "nfs4"},
                                          {"/home/a", "cifs"}, {"/home/ab", "tmpfs"}, {"/", "btrfs"}};
  struct Case {
    const char* path;
    const char* fs_type;
  };
  const Case cases[] = {
      {"/", "btrfs"},          {"/etc/passwd", "btrfs"}, {"/home", "xfs"},
      {"/home/", "xfs"},       {"/home/abc", "xfs"},     {"/home/a", "cifs"},
      {"/home/a/x/y", "cifs"}, {"/home/ab/z", "tmpfs"},  {"/homework", "btrfs"},
  };
  for (const Case& c : cases) {
    const std::optional<MountEntry> mount = mount_holding(c.path, mounts);
    ASSERT_TRUE(mount.has_value()) << c.path;
    EXPECT_EQ(mount->fs_type, c.fs_type) << c.path;
  }
  EXPECT_FALSE(mount_holding("/x", {{"/srv", "ext4"}}).has_value());
}

TEST(MountHolding, OnlyMountsStrictlyBelowAFolderCount) {
  const std::vector<MountEntry> mounts = {{"/", "ext4"}, {"/data/disk", "ext4"}, {"/data/my disk/x", "vfat"}};
  struct Case {
    const char* folder;
    bool below;
  };
  // A mount on the folder itself does not count, so /data/disk is false, and a shared beginning is
  // not enough for /data/di. A trailing slash changes nothing.
  const Case cases[] = {
      {"/data", true},     {"/data/", true},        {"/data/disk", false}, {"/data/disk/sub", false},
      {"/data/di", false}, {"/data/my disk", true}, {"/srv", false},       {"/", true},
  };
  for (const Case& c : cases) EXPECT_EQ(has_mount_below(c.folder, mounts), c.below) << c.folder;
}

TEST(NetworkFs, SharesAreNetworkAndSkippedLocalOnesAreNot) {
  struct Case {
    const char* fs_type;
    bool network;
    bool skipped;
  };
  // In these rows each network type is also skipped, but not the reverse: tmpfs and proc are
  // skipped though local. The fuse beginning decides nothing, as fuse.sshfs is a share and fuseblk
  // a local disk.
  const Case cases[] = {
      {"nfs", true, true},    {"nfs4", true, true},       {"cifs", true, true},
      {"smb3", true, true},   {"fuse.sshfs", true, true}, {"ext4", false, false},
      {"tmpfs", false, true}, {"proc", false, true},      {"fuseblk", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_network_fs(c.fs_type), c.network) << c.fs_type;
    EXPECT_EQ(is_pseudo_or_remote_fs(c.fs_type), c.skipped) << c.fs_type;
  }
}

}  // namespace
}  // namespace bc::platform
