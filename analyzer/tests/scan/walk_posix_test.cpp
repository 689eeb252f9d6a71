// What only a POSIX file system can show: links, foreign mounts, raw byte
// names, permissions and paths longer than PATH_MAX.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "in_child_posix.hpp"
#include "scan/walker.hpp"
#include "scan_helpers.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

using test::by_name;
using test::ChildFacts;
using test::make_file;
using test::scan_now;
using test::TempDir;

std::uint64_t link_length(const Path& p) {
  // lstat looks at the link itself and does not follow it; the size of a symbolic link is the
  // length of the target text it holds.
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0);
  return static_cast<std::uint64_t>(st.st_size);
}

TEST(PosixWalk, LinksAreCountedOnceAndNeverEntered) {
  TempDir t;
  const Path r = t.path();
  make_file(r / "real" / "data", 1000);
  std::filesystem::create_directory_symlink(r / "real", r / "to_real");
  std::filesystem::create_symlink(r / "nowhere", r / "dangling");
  // A link back to the root from below it: a walk that followed it would go round and count data
  // again and again.
  std::filesystem::create_directory_symlink(r, r / "real" / "loop_to_root");
  std::filesystem::create_symlink(r / "loop_b", r / "loop_a");
  std::filesystem::create_symlink(r / "loop_a", r / "loop_b");

  for (std::size_t threads : {1u, 3u}) {
    const ScanResult res = scan_now(r, threads);
    // This link lies inside real, so its length belongs to that folder's sum and it does not
    // appear as a child of the root.
    const std::uint64_t deep_link = link_length(r / "real" / "loop_to_root");
    const std::map<std::string, ChildFacts> want{
        {"real", {1000 + deep_link, true}},
        {"to_real", {link_length(r / "to_real"), false}},
        {"dangling", {link_length(r / "dangling"), false}},
        {"loop_a", {link_length(r / "loop_a"), false}},
        {"loop_b", {link_length(r / "loop_b"), false}},
    };
    EXPECT_EQ(by_name(res), want);
    EXPECT_EQ(res.files, 6u);  // data and five links
    EXPECT_EQ(res.dirs, 1u);
  }
}

std::uint64_t space_on_disk(const Path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0);
  // st_blocks counts units of 512 bytes, whatever block size the file system itself uses.
  return static_cast<std::uint64_t>(st.st_blocks) * 512;
}

void write_file(const Path& p, std::size_t size) {
  std::filesystem::create_directories(p.parent_path());
  // Writes real bytes, because a file that was only given a length could take no blocks and leave
  // nothing to tell apart.
  std::ofstream(p, std::ios::binary) << std::string(size, 'w');
}

// A sparse file is as long as its length says but takes only its blocks: the
// sizes keep the length, the progress figure for the bar counts the blocks.
TEST(PosixWalk, SparseFileCountsItsBlocksForProgressAndItsLengthForSizes) {
  TempDir t;
  const Path r = t.path();
  constexpr std::uint64_t BIG = std::uint64_t{1} << 30;
  write_file(r / "holes" / "big", 5000);
  // Stretches 5,000 written bytes to 1 GiB. The added part is a hole, so the length and the space
  // on disk now differ widely.
  std::filesystem::resize_file(r / "holes" / "big", BIG);
  write_file(r / "dense" / "d", 10'000);
  write_file(r / "top.bin", 3000);
  std::filesystem::create_symlink("top.bin", r / "link");
  // Measured entry by entry and not guessed, since the blocks a file or link takes depend on the
  // file system.
  const std::uint64_t on_disk = space_on_disk(r / "holes" / "big") + space_on_disk(r / "dense" / "d") +
                                space_on_disk(r / "top.bin") + space_on_disk(r / "link");
  if (space_on_disk(r / "holes" / "big") >= BIG) GTEST_SKIP() << "no sparse files on this file system";

  for (std::size_t threads : {1u, 3u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    auto [tx, rx] = make_channel<ScanResult>();
    ScanOptions options{threads};
    options.progress = std::make_shared<ScanProgress>();
    run_scan(r, std::move(tx), options);
    const Received<ScanResult> got = rx.try_recv();
    ASSERT_EQ(got.status, RecvStatus::Message);
    const std::map<std::string, ChildFacts> want{{"holes", {BIG, true}},
                                                 {"dense", {10'000, true}},
                                                 {"top.bin", {3000, false}},
                                                 {"link", {link_length(r / "link"), false}}};
    EXPECT_EQ(by_name(*got.message), want);
    EXPECT_EQ(got.message->total_size, BIG + 10'000 + 3000 + link_length(r / "link"));
    // The same progress object holds both measures: bytes follows the lengths and agrees with the
    // result, while allocated() follows the blocks.
    EXPECT_EQ(options.progress->snapshot().bytes, got.message->total_size);
    EXPECT_EQ(options.progress->allocated(), on_disk);
  }
}

// A folder scan's root is what the folder above lists there: a link is that
// link, wherever it points, and never followed; a file is that file. A
// whole-drive scan still enters a root that is a link.
TEST(PosixWalk, AFolderScanRootIsWhatItsFolderListsThere) {
  TempDir t;
  const Path r = t.path();
  make_file(r / "real" / "data", 1000);
  make_file(r / "file", 42);
  ASSERT_EQ(::symlink((r / "real").c_str(), (r / "to-folder").c_str()), 0);
  ASSERT_EQ(::symlink("/", (r / "to-system-root").c_str()), 0);
  ASSERT_EQ(::symlink((r / "file").c_str(), (r / "to-file").c_str()), 0);
  ASSERT_EQ(::symlink("missing", (r / "dangling").c_str()), 0);
  // The fixed sizes 1 and 7 are the lengths of the link texts "/" and "missing". Nothing exists
  // under the name missing, so the dangling link is still an entry, while the last case, which
  // asks for that name itself, finds nothing.
  const struct {
    const char* name;
    RootFound found;
    std::uint64_t files;
    std::uint64_t total_size;
  } cases[] = {
      {"real", RootFound::Folder, 1, 1000},
      {"file", RootFound::Entry, 1, 42},
      {"to-folder", RootFound::Entry, 1, link_length(r / "to-folder")},
      {"to-system-root", RootFound::Entry, 1, 1},
      {"to-file", RootFound::Entry, 1, link_length(r / "to-file")},
      {"dangling", RootFound::Entry, 1, 7},
      {"missing", RootFound::Nothing, 0, 0},
  };
  for (const auto& c : cases) {
    const ScanResult res = test::folder_scan_now(r / c.name);
    EXPECT_EQ(res.root_found, c.found) << c.name;
    EXPECT_EQ(res.files, c.files) << c.name;
    EXPECT_EQ(res.dirs, 0u) << c.name;
    EXPECT_EQ(res.total_size, c.total_size) << c.name;
    // A root that is a file or link counts as one file in the totals but has no children; the
    // folder real has its one file data.
    EXPECT_EQ(res.children.size(), c.found == RootFound::Folder ? 1u : 0u) << c.name;
    EXPECT_EQ(res.root_unreadable, c.found == RootFound::Nothing) << c.name;
    EXPECT_GT(res.disk_total, 0u) << c.name;
  }
  // The same link given to the other kind of scan is entered, and yields the 1,000 bytes behind
  // it.
  EXPECT_EQ(scan_now(r / "to-folder").total_size, 1000u);
}

TEST(PosixWalk, RawByteNamesShowReplacementAndKeepTheirPath) {
  TempDir t;
  // Neither 0xE9 before 0xFF nor 0xFF itself is valid UTF-8, so the name cannot be shown as it is.
  const Path bad = t.path() / std::string("caf\xe9\xff");
  make_file(bad / "f", 12);
  const ScanResult res = scan_now(t.path());
  ASSERT_EQ(res.children.size(), 1u);
  // Each of the two bad bytes becomes its own U+FFFD, which is EF BF BD in UTF-8. This holds for
  // the shown name only; the path keeps the raw bytes.
  EXPECT_EQ(res.children[0].name, "caf\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(res.children[0].size, 12u);
  struct stat st {};
  EXPECT_EQ(::stat(res.children[0].path.c_str(), &st), 0) << "the kept path must still open the entry";
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(PosixWalk, UnreadableFolderCountsButAddsNothing) {
  TempDir t;
  const Path r = t.path();
  make_file(r / "open" / "a", 5);
  make_file(r / "locked" / "inner" / "b", 7);
  make_file(r / "locked" / "c", 9);
  // The child may run as another user, so the root, open and a are opened to everyone. Only locked
  // is then left unreadable, and what is missing from the result can be put down to it.
  std::filesystem::permissions(r, std::filesystem::perms::all);
  std::filesystem::permissions(r / "open", std::filesystem::perms::all);
  std::filesystem::permissions(r / "open" / "a", std::filesystem::perms::all);
  std::filesystem::permissions(r / "locked", std::filesystem::perms::none);

  // Root reads everything, so the walk runs in a child that gave up its rights.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    // The group goes first: once the user id is given up, the process no longer has the right to
    // change its group.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    const ScanResult res = scan_now(r, 2);
    // The result lives in the child's memory, so its figures go back through the pipe as four
    // plain integers. The child then leaves through _exit, which runs no destructors and so leaves
    // the temporary folder to the parent.
    const std::uint64_t out[4] = {res.files, res.dirs, res.total_size, res.children.size()};
    const bool ok = ::write(fds[1], out, sizeof out) == static_cast<ssize_t>(sizeof out);
    ::_exit(ok ? 0 : 3);
  }
  ::close(fds[1]);
  std::uint64_t got[4] = {};
  // The parent has closed its own write end by now. If the child dies without writing, the read
  // therefore ends with 0 bytes instead of waiting for ever.
  const ssize_t n = ::read(fds[0], got, sizeof got);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  ASSERT_EQ(n, static_cast<ssize_t>(sizeof got));
  EXPECT_EQ(got[0], 1u) << "files";
  // locked is counted because its parent lists it, but inner, b and c below it stay unknown.
  EXPECT_EQ(got[1], 2u) << "dirs: open and locked";
  EXPECT_EQ(got[2], 5u) << "bytes";
  EXPECT_EQ(got[3], 2u) << "children";
}

TEST(PosixWalk, NestingFarBeyondPathMaxNeedsNoStack) {
  TempDir t;
  constexpr int DEPTH = 3000;
  const std::string name(40, 'n');
  // The tree is built through descriptors, one level at a time, because its full path is about
  // 3,000 * 41 = 123,000 bytes and no call would take it whole.
  int fd = ::open(t.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  // A side folder every 100 levels: lost if the way back up through a parked folder fails.
  constexpr int SIDES = DEPTH / 100;
  for (int i = 0; i < DEPTH; ++i) {
    // Gives 30 side folders, at levels 0, 100 and so on up to 2900, each with one file of one
    // byte.
    if (i % 100 == 0) {
      ASSERT_EQ(::mkdirat(fd, "side", 0755), 0);
      const int f = ::openat(fd, "side/f", O_WRONLY | O_CREAT, 0644);
      ASSERT_EQ(::write(f, "x", 1), 1);
      ::close(f);
    }
    ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
    // Opens the next level before the current one is closed, so building needs only a few
    // descriptors at a time.
    const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    ASSERT_GE(next, 0);
    fd = next;
  }
  const int file = ::openat(fd, "bottom", O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::ftruncate(file, 77), 0);
  ::close(file);
  ::close(fd);
  static_assert(DEPTH * 41 > PATH_MAX);

  for (std::size_t threads : {1u, 4u}) {
    const ScanResult res = scan_now(t.path(), threads);
    EXPECT_EQ(res.dirs, static_cast<std::uint64_t>(DEPTH + SIDES));
    EXPECT_EQ(res.files, static_cast<std::uint64_t>(SIDES + 1));
    ASSERT_EQ(res.children.size(), 2u);
    // The larger child comes first: the chain holds the 77 bytes at the bottom and 29 of the side
    // files, 106 in all. The thirtieth side folder is the root's other child.
    EXPECT_EQ(res.children[0].size, 77u + SIDES - 1);
  }
  // With few descriptors per worker the deep end is walked with folders parked
  // and taken back through "..".
  WalkOptions few;
  // Far fewer than the 3,000 levels, so a worker cannot keep the whole chain open. The total of
  // 107 bytes is reached only if no side folder is lost on the way back up.
  few.max_open_per_worker = 16;
  const ScanTotals w = walk(t.path(), few);
  EXPECT_EQ(w.dirs, static_cast<std::uint64_t>(DEPTH + SIDES));
  EXPECT_EQ(w.total_size, 77u + SIDES);

  // Removing it needs descriptors too: std::filesystem stops at PATH_MAX.
  fd = ::open(t.path().c_str(), O_RDONLY | O_DIRECTORY);
  std::vector<int> chain{fd};
  for (int i = 0; i < DEPTH; ++i) chain.push_back(::openat(chain.back(), name.c_str(), O_RDONLY | O_DIRECTORY));
  ::unlinkat(chain.back(), "bottom", 0);
  // Works from the bottom up, since a folder can only be removed once it is empty. The side
  // folders go at the same levels where they were made, and chain[0] is fd itself, closed after
  // the loop.
  for (int i = DEPTH; i > 0; --i) {
    const int parent = chain[static_cast<std::size_t>(i - 1)];
    ::close(chain[static_cast<std::size_t>(i)]);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    if ((i - 1) % 100 == 0) {
      ::unlinkat(parent, "side/f", 0);
      ::unlinkat(parent, "side", AT_REMOVEDIR);
    }
  }
  ::close(fd);
}

// A folder moved away while the walk is below it: ".." from it no longer leads
// back to the parked folders above, yet everything outside it is still counted.
TEST(PosixWalk, FolderMovedAwayDuringTheWalkCostsNothingElse) {
  for (std::size_t threads : {1u, 3u}) {
    TempDir t;
    // The scanned root is one level below the temporary folder, so that away can lie outside the
    // scan but on the same file system, where a rename is possible.
    const Path r = t.path() / "root";
    // One byte per file outside the moved folder, 1000 per file inside it.
    std::uint64_t outside = 0, inside_files = 0;
    Path level = r;
    for (const char* name : {"top", "l1", "l2", "l3", "l4"}) {
      level /= name;
      make_file(level / "f", 1);
      // Five levels with one file of their own and five in side folders give 30 files outside. The
      // moved part below adds four folders of two files, 8 in all.
      ++outside;
      for (int i = 0; i < 5; ++i, ++outside) make_file(level / ("s" + std::to_string(i)) / "f", 1);
    }
    Path in = level;
    for (const char* name : {"moved", "in1", "in2", "in3"}) {
      in /= name;
      for (int i = 0; i < 2; ++i, ++inside_files) make_file(in / ("f" + std::to_string(i)), 1000);
    }
    // Keeps the two kinds apart in one total: the remainder by 1000 is the number of outside
    // files, and the quotient is the number of inside files found.
    ASSERT_LT(outside, 1000u);

    bool moved = false;
    WalkOptions options;
    options.threads = threads;
    // So few open folders force the walk to park those above, which it then has to find again
    // after the move.
    options.max_open_per_worker = 2;
    options.on_enter = [&](NativeStringView name) {
      // By the time in3 is entered the walk is four folders deep in the moved part. The exchange
      // makes sure the rename is done once.
      if (name == "in3" && !std::exchange(moved, true)) std::filesystem::rename(level / "moved", t.path() / "away");
    };
    const ScanTotals w = walk(r, options);
    ASSERT_TRUE(moved);
    EXPECT_EQ(w.total_size % 1000, outside) << "threads " << threads;
    // Files inside the moved folder may be found or lost, so there is only an upper bound for
    // them; those outside must all be there.
    EXPECT_LE(w.total_size / 1000, inside_files);
    EXPECT_GE(w.files, outside);
    EXPECT_GE(w.dirs, 5u * 6u) << "the chain and its side folders";
  }
}

TEST(PosixWalk, AnotherFileSystemBelowTheRootIsALink) {
  TempDir t;
  const Path mnt = t.path() / "mnt";
  std::filesystem::create_directory(mnt);
  make_file(t.path() / "plain" / "f", 3);
  if (::mount("none", mnt.c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount here: " << std::strerror(errno);
  }
  // Made after the mount, so these files lie on the new file system and not in the folder it
  // covers.
  make_file(mnt / "inside", 4096);
  make_file(mnt / "deeper" / "more", 100);
  const ScanResult res = scan_now(t.path(), 2);
  ::umount(mnt.c_str());
  // The mount point counts as one entry of 0 bytes that is not a folder. So there are two files, f
  // and mnt, and one folder, plain.
  const std::map<std::string, ChildFacts> want{{"mnt", {0, false}}, {"plain", {3, true}}};
  EXPECT_EQ(by_name(res), want);
  EXPECT_EQ(res.files, 2u);
  EXPECT_EQ(res.dirs, 1u);
}

using test::in_child;

// Turns a result into text, so that it can come back from a child process and be compared as a
// whole. by_name sorts the children, so the text does not depend on the order in which threads
// found them.
std::string summary(const ScanResult& res) {
  std::string out = std::to_string(res.total_size) + " bytes, " + std::to_string(res.files) + " files, " +
                    std::to_string(res.dirs) + " dirs:";
  for (const auto& [name, facts] : by_name(res)) {
    out += " " + name + "=" + std::to_string(facts.size) + (facts.is_dir ? "/" : "");
  }
  return out;
}

// A bind mount shares the device of its source: only the kernel's mount-root mark
// tells it apart, and its content must not count twice.
TEST(PosixWalk, MountPointOnTheSameDeviceIsNotEntered) {
  TempDir t;
  const Path r = t.path();
  make_file(r / "data" / "f", 100);
  make_file(r / "data" / "g" / "h", 20);
  make_file(r / "sub" / "own", 7);
  std::filesystem::create_directory(r / "view");
  std::filesystem::create_directory(r / "sub" / "inner");

  const auto [status, text] = in_child([&] {
    // The mounts are made in a mount namespace of the child's own, so they vanish with it and need
    // no unmounting.
    if (::unshare(CLONE_NEWNS) != 0) return "skip: no private mount namespace: " + std::string(std::strerror(errno));
    // A new namespace can still share mount events with the one it came from. Making everything
    // private first keeps the bind mounts from showing up outside.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount((r / "data").c_str(), (r / "view").c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount((r / "data").c_str(), (r / "sub" / "inner").c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return "skip: cannot bind-mount here: " + std::string(std::strerror(errno));
    }
    // The root itself may be a mount point (a drive): it is walked.
    return summary(scan_now(r, 1)) + "\n" + summary(scan_now(r, 3)) + "\n" + summary(scan_now(r / "view", 2));
  });
  // Drops the 6 characters of "skip: " and leaves the reason.
  if (status == 77) GTEST_SKIP() << text.substr(6);
  ASSERT_EQ(status, 0) << text;
  // 100 + 20 + 7 bytes. The five files are f, h and own plus the two mount points, which count as
  // entries of 0 bytes; the folders are data, g and sub. Had view been entered, its 120 bytes
  // would count twice.
  const std::string below = "127 bytes, 5 files, 3 dirs: data=120/ sub=7/ view=0";
  // The third scan starts at view, which is a mount point itself but is walked because it is the
  // root.
  EXPECT_EQ(text, below + "\n" + below + "\n" + "120 bytes, 2 files, 1 dirs: f=100 g=20/");
}

// A btrfs subvolume has a device number of its own but is no mount: it is walked
// like any folder. A subvolume mounted a second time is a mount all the same.
TEST(PosixWalk, BtrfsSubvolumeIsWalkedLikeAFolder) {
  TempDir t;
  const std::string image = (t.path() / "btrfs.img").string();
  const Path top = t.path() / "top";
  std::filesystem::create_directory(top);
  const auto [status, text] = in_child([&] {
    // Only an exit status of 0 counts as success; the command's output is thrown away so that it
    // does not mix with the test's.
    const auto run = [](const std::string& command) {
      return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    };
    if (::unshare(CLONE_NEWNS) != 0) return "skip: no private mount namespace: " + std::string(std::strerror(errno));
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return "skip: cannot make mounts private: " + std::string(std::strerror(errno));
    }
    if (!run("truncate -s 128M '" + image + "' && mkfs.btrfs -q '" + image + "'")) {
      return std::string("skip: cannot make a btrfs image (is btrfs-progs installed?)");
    }
    if (!run("mount -t btrfs -o loop '" + image + "' '" + top.string() + "'")) {
      return std::string("skip: cannot loop-mount a btrfs image here");
    }
    // From here on a failed step returns a text without "skip: ", which cannot equal the wanted
    // summary, so the test fails and is not skipped.
    make_file(top / "plain" / "f", 3);
    std::filesystem::create_directory(top / "view");
    if (!run("btrfs subvolume create '" + (top / "vol").string() + "'")) return std::string("btrfs subvolume failed");
    make_file(top / "vol" / "a", 100);
    // A subvolume inside a subvolume, to show that the walk goes on through more than one change
    // of device number.
    if (!run("btrfs subvolume create '" + (top / "vol" / "nested").string() + "'")) return std::string("nested failed");
    make_file(top / "vol" / "nested" / "b", 20);
    if (::mount((top / "vol").c_str(), (top / "view").c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return "bind mount failed: " + std::string(std::strerror(errno));
    }
    return summary(scan_now(top, 1)) + "\n" + summary(scan_now(top, 3));
  });
  if (status == 77) GTEST_SKIP() << text.substr(6);
  ASSERT_EQ(status, 0) << text;
  // 3 + 100 + 20 bytes. The files are f, a, b and the mount point view; the folders are plain, vol
  // and nested. view shows the same content as vol and adds nothing.
  const std::string want = "123 bytes, 4 files, 3 dirs: plain=3/ view=0 vol=120/";
  EXPECT_EQ(text, want + "\n" + want);
}

TEST(PosixWalk, TreeChangingUnderTheWalkStillGivesAResult) {
  TempDir t;
  for (int i = 0; i < 20; ++i) make_file(t.path() / ("d" + std::to_string(i)) / "keep", 1);
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    for (int n = 0; !stop.load(); ++n) {
      const Path d = t.path() / ("d" + std::to_string(n % 20)) / ("tmp" + std::to_string(n % 7));
      // Errors are expected while a walk reads the same folders. Taking them in ec keeps these
      // calls from throwing, which would end the process from this thread.
      std::error_code ec;
      if (n % 2) {
        std::filesystem::create_directories(d / "x", ec);
        std::ofstream(d / "x" / "f") << "data";
      } else {
        std::filesystem::remove_all(d, ec);
      }
    }
  });
  for (int round = 0; round < 30; ++round) {
    ScanReceiver rx = spawn_scan(t.path(), ScanOptions{3});
    auto got = test::wait_for(rx);
    ASSERT_EQ(got.status, RecvStatus::Message);
    // Only the 20 keep files are sure to be there, since the other thread works solely below the
    // tmp folders. What it adds may or may not be seen, so the count has a lower bound only.
    EXPECT_GE(got.message->files, 20u);
  }
  // The thread works inside t, so it has to be stopped and joined before t goes out of scope.
  stop = true;
  churn.join();
}

}  // namespace
}  // namespace bc
