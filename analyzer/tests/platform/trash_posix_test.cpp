#include "platform/trash.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/posix/mount_table.hpp"
#include "platform/posix/trash_remove.hpp"
#include "temp_dir.hpp"

namespace bc::platform {
namespace {

namespace fs = std::filesystem;

// GLib reads the user's folders once, on first use: the bin of every test is
// set up before any test runs, on the device of the fixtures.
class BinHome : public ::testing::Environment {
 public:
  void SetUp() override {
    home_ = std::make_unique<test::TempDir>();
    setenv("HOME", home_->path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home_->path() / "data").c_str(), 1);
  }
  // A mount carried into the bin is taken down before the folder goes, so that
  // its files outlive even a faulty removal.
  void TearDown() override {
    for (const MountEntry& mount : current_mounts()) {
      if (path_starts_with(Path(mount.mount_point), home_->path())) ::umount2(mount.mount_point.c_str(), MNT_DETACH);
    }
    home_.reset();
  }

  static fs::path trash() { return fs::path(std::getenv("XDG_DATA_HOME")) / "Trash"; }

 private:
  std::unique_ptr<test::TempDir> home_;
};

[[maybe_unused]] ::testing::Environment* const bin_home = ::testing::AddGlobalTestEnvironment(new BinHome);

// Everything below a folder, links not followed: relative path -> what is there.
using Snapshot = std::map<std::string, std::string>;

std::string content_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void take(const fs::path& root, const std::string& rel, Snapshot& out) {
  const fs::path path = rel.empty() ? root : root / rel;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return;
  const std::string mode = std::to_string(st.st_mode & 07777) + ":";
  if (S_ISLNK(st.st_mode)) {
    out[rel] = "link:" + fs::read_symlink(path).native();
  } else if (S_ISREG(st.st_mode)) {
    out[rel] = "file:" + mode + content_of(path);
  } else if (S_ISFIFO(st.st_mode)) {
    out[rel] = "fifo:" + mode;
  } else if (S_ISDIR(st.st_mode)) {
    out[rel] = "dir:" + mode;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
      const std::string name = entry.path().filename().native();
      take(root, rel.empty() ? name : rel + "/" + name, out);
    }
  }
}

Snapshot snapshot(const fs::path& root) {
  Snapshot out;
  take(root, "", out);
  return out;
}

bool is_at_or_below(const std::string& rel, const std::string& top) { return rel == top || rel.starts_with(top + "/"); }

Snapshot without(Snapshot all, const std::string& top) {
  std::erase_if(all, [&](const auto& item) { return is_at_or_below(item.first, top); });
  return all;
}

Snapshot only_below(const Snapshot& all, const std::string& top) {
  Snapshot out;
  for (const auto& [rel, what] : all) {
    if (is_at_or_below(rel, top)) out[rel.substr(std::min(rel.size(), top.size() + 1))] = what;
  }
  return out;
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.insert(it->path().filename().native());
  }
  return names;
}

// The trash info file writes the original path with %XX escapes.
std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<std::string> original_path(const fs::path& trashinfo) {
  std::ifstream in(trashinfo);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Path=")) return unescape(line.substr(5));
  }
  return std::nullopt;
}

// One entry of a fixture: 'd' folder, 'f' file, 'l' link, 'p' fifo, 'h' another
// name of the file at data. A link's data starting with '/' points below the fixture's root.
struct Node {
  char kind;
  std::string path;
  std::string data;
  mode_t mode = 0;
};

void build(const fs::path& root, const std::vector<Node>& nodes) {
  for (const Node& node : nodes) {
    const fs::path path = root / node.path;
    fs::create_directories(path.parent_path());
    switch (node.kind) {
      case 'd':
        fs::create_directories(path);
        break;
      case 'f':
        std::ofstream(path, std::ios::binary) << node.data;
        break;
      case 'l':
        fs::create_symlink(node.data.starts_with('/') ? fs::path(root.native() + node.data) : fs::path(node.data),
                           path);
        break;
      case 'p':
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << node.path;
        break;
      case 'h':
        fs::create_hard_link(root / node.data, path);
        break;
      default:
        FAIL() << "no such kind: " << node.kind;
    }
    if (node.mode != 0) fs::permissions(path, static_cast<fs::perms>(node.mode));
  }
}

// Beside every case: what a link may point at, and what must never be touched.
const std::vector<Node> SURROUNDINGS = {
    {'f', "outside/dir/inner.txt", "inside the link's target"},
    {'f', "outside/file.txt", "the linked file"},
    {'f', "sentinel/keep/a.txt", "sentinel a"},
    {'f', "sentinel/b.txt", "sentinel b"},
    {'f', "tree/neighbour.txt", "next to every target"},
};

std::string deep_folder() {
  std::string path = "tree/deep";
  for (int level = 0; level < 12; ++level) path += "/a-folder-name-of-some-length-" + std::to_string(level);
  return path;
}

struct Operation {
  const char* name;
  RemovalReport (*act)(const RemovalTarget&);
  RemovalOutcome done;
};

const Operation OPERATIONS[] = {
    {"move_to_bin", move_to_bin, RemovalOutcome::Recycled},
    {"remove_for_good", remove_for_good, RemovalOutcome::Destroyed},
};

fs::path drive_of(const fs::path& path) {
  const std::optional<MountEntry> mount = mount_holding(fs::canonical(path).native(), current_mounts());
  return mount ? fs::path(mount->mount_point) : fs::path("/");
}

// Mounts made by a test, taken down before its folder is removed.
class Mounted {
 public:
  Mounted(const char* source, const fs::path& point, const char* type, unsigned long flags)
      : point_(point), ok_(::mount(source, point.c_str(), type, flags, nullptr) == 0), error_(errno) {}
  Mounted(const Mounted&) = delete;
  Mounted& operator=(const Mounted&) = delete;
  ~Mounted() {
    if (ok_) ::umount2(point_.c_str(), MNT_DETACH);
  }
  bool ok() const { return ok_; }
  std::string error() const { return std::strerror(error_); }

 private:
  fs::path point_;
  bool ok_;
  int error_;
};

// What happens to the disk while the user is asked: run between the check and
// the removal, with the fixture's root; what it returns lives until the case ends.
using Meanwhile = std::function<std::shared_ptr<void>(const fs::path& root)>;

struct Case {
  const char* what;
  std::vector<Node> nodes;
  std::string target;
  bool is_dir;
  std::optional<RemovalOutcome> refused;  // none: the target goes, and only it
  std::string first = {};                 // acted on, and gone, before the target
  Meanwhile meanwhile = {};
  std::uint32_t links = 1;  // as the check before asking finds them
};

// As the window does it: the check while the user is asked gives the identity
// the removal must find.
RemovalReport checked_act(const Operation& op, RemovalTarget target, const Meanwhile& meanwhile = {},
                          const fs::path& root = {}, std::shared_ptr<void>* keep = nullptr,
                          std::uint32_t* links = nullptr) {
  const RemovalCheck check = check_removal(target, 1);
  if (links) *links = check.links;
  if (meanwhile) {
    std::shared_ptr<void> kept = meanwhile(root);
    if (keep) *keep = std::move(kept);
  }
  if (check.refusal) return *check.refusal;
  target.identity = check.identity;
  return op.act(target);
}

// Runs one case: on success the target and only it is gone (into the bin with
// everything below it, when it went there); on refusal nothing changed at all.
void run(const Case& c, const Operation& op) {
  SCOPED_TRACE(std::string(op.name) + ": " + c.what);
  const test::TempDir dir;
  const fs::path root = dir.path();
  build(root, SURROUNDINGS);
  build(root, c.nodes);
  const fs::path drive = drive_of(root);
  if (!c.first.empty()) {
    ASSERT_EQ(checked_act(op, {root / c.first, true, drive}).outcome, op.done);
  }
  const std::set<std::string> binned_before = names_in(BinHome::trash() / "files");

  // The disk as it stands when the removal acts, whatever changed while asking.
  RemovalTarget target{root / c.target, c.is_dir, drive};
  const RemovalCheck check = check_removal(target, 1);
  std::shared_ptr<void> kept;
  if (c.meanwhile) kept = c.meanwhile(root);
  const Snapshot before = snapshot(root);
  RemovalReport report;
  if (check.refusal) {
    report = *check.refusal;
  } else {
    EXPECT_EQ(check.links, c.links);
    target.identity = check.identity;
    report = op.act(target);
  }

  EXPECT_EQ(report.outcome, c.refused.value_or(op.done)) << report.detail;
  const Snapshot after = snapshot(root);
  if (c.refused) {
    EXPECT_EQ(after, before);
  } else {
    EXPECT_EQ(after, without(before, c.target));
  }
  std::set<std::string> binned = names_in(BinHome::trash() / "files");
  for (const std::string& name : binned_before) binned.erase(name);
  if (c.refused || op.done != RemovalOutcome::Recycled) {
    EXPECT_TRUE(binned.empty());
    return;
  }
  ASSERT_EQ(binned.size(), 1u);
  const std::string name = *binned.begin();
  EXPECT_EQ(snapshot(BinHome::trash() / "files" / name), only_below(before, c.target));
  EXPECT_EQ(original_path(BinHome::trash() / "info" / (name + ".trashinfo")), (root / c.target).native());
}

// A link to `to` (relative to its folder) where the folder rel was, which is moved aside.
Meanwhile link_in_place(std::string rel, std::string to) {
  return [rel, to](const fs::path& root) -> std::shared_ptr<void> {
    fs::rename(root / rel, root / (rel + "-moved"));
    fs::create_symlink(to, root / rel);
    return nullptr;
  };
}

// Another entry of the same kind at rel, the chosen one moved aside; a folder
// put in place holds a file named child.
Meanwhile replaced(std::string rel, bool folder, std::string child = "x") {
  return [rel, folder, child](const fs::path& root) -> std::shared_ptr<void> {
    fs::rename(root / rel, root / (rel + "-moved"));
    if (folder) {
      fs::create_directory(root / rel);
      std::ofstream(root / rel / child) << "put in its place";
    } else {
      std::ofstream(root / rel) << "put in its place";
    }
    return nullptr;
  };
}

// 127 two-byte letters and one byte: the cut that leaves room for ".trashinfo" falls inside a letter.
const std::string LONGEST_NAME = [] {
  std::string name;
  for (int i = 0; i < 127; ++i) name += "я";
  return name + "x";
}();

TEST(Removal, RemovesOnlyTheChosenEntryOrNothing) {
  const std::string deep = deep_folder();
  ASSERT_GT(deep.size() + std::string("/tmp/brindlecrest-test-4294967295/").size(), 260u);
  const Case cases[] = {
      {"a file", {{'f', "tree/file.txt", "some bytes"}}, "tree/file.txt", false, {}},
      {"a folder with contents",
       {{'f', "tree/docs/a.txt", "a"},
        {'f', "tree/docs/sub/b.bin", std::string("\0\1\2", 3)},
        {'d', "tree/docs/e", ""}},
       "tree/docs",
       true,
       {}},
      {"an empty folder", {{'d', "tree/empty", ""}}, "tree/empty", true, {}},
      {"a folder whose nested folder is the one being looked at",
       {{'f', "tree/up/current/deeper/x.txt", "x"}, {'f', "tree/up/y.txt", "y"}},
       "tree/up",
       true,
       {}},
      {"a link to a folder outside", {{'l', "tree/link", "/outside/dir"}}, "tree/link", false, {}},
      {"a link to a file", {{'l', "tree/flink", "/outside/file.txt"}}, "tree/flink", false, {}},
      {"a relative link to a file", {{'l', "tree/rlink", "../outside/file.txt"}}, "tree/rlink", false, {}},
      {"a dangling link", {{'l', "tree/dangling", "/nowhere"}}, "tree/dangling", false, {}},
      {"a fifo", {{'p', "tree/pipe", ""}}, "tree/pipe", false, {}},
      {"a folder holding links out of it",
       {{'l', "tree/holder/to-dir", "/outside/dir"},
        {'l', "tree/holder/to-file", "/outside/file.txt"},
        {'l', "tree/holder/sub/dangling", "/nowhere"},
        {'f', "tree/holder/own.txt", "own"}},
       "tree/holder",
       true,
       {}},
      {"a folder now a link to a folder",
       {{'l', "tree/shown", "/outside/dir"}},
       "tree/shown",
       true,
       RemovalOutcome::Replaced},
      {"a folder now a file", {{'f', "tree/was-dir", "now a file"}}, "tree/was-dir", true, RemovalOutcome::Replaced},
      {"a file now a folder",
       {{'f', "tree/was-file/inner.txt", "inner"}},
       "tree/was-file",
       false,
       RemovalOutcome::Replaced},
      {"an entry gone already", {}, "tree/gone.txt", false, RemovalOutcome::NotFound},
      {"a folder gone already", {}, "tree/gone", true, RemovalOutcome::NotFound},
      {"a parent, then its child",
       {{'f', "tree/parent/child.txt", "child"}},
       "tree/parent/child.txt",
       false,
       RemovalOutcome::NotFound,
       "tree/parent"},
      {"a name with spaces", {{'f', "tree/a name with  spaces.txt", "s"}}, "tree/a name with  spaces.txt", false, {}},
      {"a name with control characters",
       {{'f',
         "tree/line\nbreak\ttab\x01"
         "end",
         "c"}},
       "tree/line\nbreak\ttab\x01"
       "end",
       false,
       {}},
      {"a Cyrillic folder", {{'f', "tree/Документы/файл.txt", "д"}}, "tree/Документы", true, {}},
      {"a CJK name", {{'f', "tree/日本語のファイル.txt", "日本"}}, "tree/日本語のファイル.txt", false, {}},
      // Its info file's name would pass the file system's limit: the trash takes a shorter name.
      {"a name of 255 bytes", {{'f', "tree/" + LONGEST_NAME, "long"}}, "tree/" + LONGEST_NAME, false, {}},
      {"a trailing dot", {{'f', "tree/ends with dot.", "."}}, "tree/ends with dot.", false, {}},
      {"a trailing space", {{'d', "tree/ends with space ", ""}}, "tree/ends with space ", true, {}},
      {"a path over 260 characters",
       {{'f', deep + "/last.txt", "deep"}, {'f', deep + "/other.txt", "stays"}},
       deep + "/last.txt",
       false,
       {}},
      {"a tree deeper than 260 characters", {{'f', deep + "/last.txt", "deep"}}, "tree/deep", true, {}},
      {"names differing only in case",
       {{'f', "tree/Report.txt", "upper"}, {'f', "tree/report.txt", "lower"}, {'f', "tree/REPORT.TXT", "all"}},
       "tree/report.txt",
       false,
       {}},
      {"a read-only file", {{'f', "tree/readonly.txt", "ro", 0444}}, "tree/readonly.txt", false, {}},
      {"a parent now a link to a folder holding the same name",
       {{'f', "tree/data/big.bin", "the chosen file"}, {'f', "tree/other/big.bin", "never shown for deletion"}},
       "tree/data/big.bin",
       false,
       RemovalOutcome::PathChanged,
       "",
       link_in_place("tree/data", "other")},
      {"a folder whose parent is now a link",
       {{'f', "tree/data/sub/x", "chosen"}, {'f', "tree/other/sub/x", "never shown"}},
       "tree/data/sub",
       true,
       RemovalOutcome::PathChanged,
       "",
       link_in_place("tree/data", "other")},
      {"a grandparent now a link",
       {{'f', "tree/g/p/f.txt", "chosen"}, {'f', "tree/g2/p/f.txt", "never shown"}},
       "tree/g/p/f.txt",
       false,
       RemovalOutcome::PathChanged,
       "",
       link_in_place("tree/g", "g2")},
      {"a file replaced by another file",
       {{'f', "tree/f.txt", "chosen"}},
       "tree/f.txt",
       false,
       RemovalOutcome::Replaced,
       "",
       replaced("tree/f.txt", false)},
      {"a folder replaced by another folder",
       {{'f', "tree/d/x", "chosen"}},
       "tree/d",
       true,
       RemovalOutcome::Replaced,
       "",
       replaced("tree/d", true)},
      {"the entry's folder renamed and another put in its place",
       {{'f', "tree/data/big.bin", "chosen"}},
       "tree/data/big.bin",
       false,
       RemovalOutcome::Replaced,
       "",
       replaced("tree/data", true, "big.bin")},
      {"one name of a file with two",
       {{'f', "tree/h1", "shared"}, {'h', "tree/h2", "tree/h1"}},
       "tree/h1",
       false,
       {},
       "",
       {},
       2},
      // As a largest-files row read from a file may name it.
      {"a path through a link inside the drive",
       {{'f', "tree/real/f.txt", "f"}, {'l', "tree/alias", "real"}},
       "tree/alias/f.txt",
       false,
       RemovalOutcome::PathChanged},
      {"a path with a NUL, as a stored file may hold",
       {{'f', "tree/photos/p.jpg", "p"}},
       std::string("tree/photos\0-old-backup", 23),
       true,
       RemovalOutcome::NotFound},
  };
  for (const Operation& op : OPERATIONS) {
    for (const Case& c : cases) run(c, op);
  }
}

// A folder of the same device bound over the entry's folder while asking.
TEST(Removal, NeverThroughAFolderBoundOverTheParent) {
  const test::TempDir dir;
  const fs::path root = dir.path();
  build(root, SURROUNDINGS);
  build(root, {{'f', "tree/data/big.bin", "chosen"}, {'f', "tree/other/big.bin", "never shown"}});
  const fs::path drive = drive_of(root);
  for (const Operation& op : OPERATIONS) {
    std::shared_ptr<void> bound;
    const Meanwhile bind = [&](const fs::path& at) -> std::shared_ptr<void> {
      return std::make_shared<Mounted>((at / "tree/other").c_str(), at / "tree/data", nullptr, MS_BIND);
    };
    const Snapshot before = snapshot(root);
    const RemovalReport report = checked_act(op, {root / "tree/data/big.bin", false, drive}, bind, root, &bound);
    if (!std::static_pointer_cast<Mounted>(bound)->ok()) GTEST_SKIP() << "cannot bind-mount here";
    EXPECT_EQ(report.outcome, RemovalOutcome::PathChanged) << op.name << ": " << report.detail;
    EXPECT_EQ(content_of(root / "tree/other/big.bin"), "never shown") << op.name;
    bound.reset();
    EXPECT_EQ(snapshot(root), before) << op.name;
  }
}

TEST(Removal, NeverTheDriveItself) {
  const test::TempDir dir;
  build(dir.path(), SURROUNDINGS);
  for (const Operation& op : OPERATIONS) {
    const Snapshot before = snapshot(dir.path());
    const RemovalReport report = checked_act(op, {dir.path() / "tree", true, dir.path() / "tree"});
    EXPECT_EQ(report.outcome, RemovalOutcome::Failed) << op.name;
    EXPECT_EQ(report.detail, "это сам диск") << op.name;
    EXPECT_EQ(snapshot(dir.path()), before) << op.name;
  }
}

TEST(Removal, NotOnTheDrivesDevice) {
  const test::TempDir dir;
  build(dir.path(), SURROUNDINGS);
  // /proc is another device than any folder of files.
  for (const Operation& op : OPERATIONS) {
    const Snapshot before = snapshot(dir.path());
    const RemovalReport report = checked_act(op, {dir.path() / "tree/neighbour.txt", false, "/proc"});
    EXPECT_EQ(report.outcome, RemovalOutcome::OtherDevice) << op.name;
    EXPECT_EQ(snapshot(dir.path()), before) << op.name;
  }
}

TEST(Removal, NothingUnderAnotherMountIsTouched) {
  const test::TempDir dir;
  const fs::path root = dir.path();
  build(root, SURROUNDINGS);
  build(root, {{'d', "tree/host/mnt", ""}, {'f', "tree/host/own.txt", "own"}, {'l', "alias", "/tree"}});
  const Mounted bound((root / "outside/dir").c_str(), root / "tree/host/mnt", nullptr, MS_BIND);
  if (!bound.ok()) GTEST_SKIP() << "cannot bind-mount here (" << bound.error() << ")";
  const fs::path drive = drive_of(root);
  struct Target {
    const char* what;
    fs::path path;
    RemovalOutcome want = RemovalOutcome::OtherDevice;
  };
  const Target targets[] = {
      {"the mount point", root / "tree/host/mnt"},
      {"a folder holding it", root / "tree/host"},
      // Never reached: a link on the way refuses it before any mount is looked for.
      {"a folder holding it, through a link", root / "alias/host", RemovalOutcome::PathChanged},
      {"the folder above", root / "tree"},
  };
  for (const Operation& op : OPERATIONS) {
    for (const Target& t : targets) {
      const Snapshot before = snapshot(root);
      const RemovalReport report = checked_act(op, {t.path, true, drive});
      EXPECT_EQ(report.outcome, t.want) << op.name << ": " << t.what;
      EXPECT_EQ(snapshot(root), before) << op.name << ": " << t.what;
    }
  }
}

// The walk itself, should a mount below the folder escape the check before it.
TEST(Removal, EmptyingAFolderLeavesOtherMountsWholeAndGoesOn) {
  const test::TempDir dir;
  const fs::path root = dir.path();
  build(root, SURROUNDINGS);
  // Names are walked in byte order: the mount comes before the last name of its folder.
  build(root, {{'d', "tree/box/a/m", ""},
               {'f', "tree/box/a/0-before.txt", "b"},
               {'f', "tree/box/a/z-after.txt", "a"},
               {'f', "tree/box/z/after.txt", "z"},
               {'l', "tree/box/out", "/outside/dir"}});
  const Mounted bound((root / "outside/dir").c_str(), root / "tree/box/a/m", nullptr, MS_BIND);
  if (!bound.ok()) GTEST_SKIP() << "cannot bind-mount here (" << bound.error() << ")";
  const int fd = ::open((root / "tree/box").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct stat st {};
  ASSERT_EQ(::fstat(fd, &st), 0);
  const Snapshot before = snapshot(root);

  const std::optional<RemovalReport> failure = empty_folder(fd, static_cast<std::uint64_t>(st.st_dev));
  ::close(fd);

  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->outcome, RemovalOutcome::OtherDevice);
  Snapshot expected = without(before, "tree/box/a/0-before.txt");
  expected = without(expected, "tree/box/a/z-after.txt");
  expected = without(expected, "tree/box/z");
  expected = without(expected, "tree/box/out");
  EXPECT_EQ(snapshot(root), expected);
}

// Root passes over permissions; an immutable folder it cannot change without
// taking the mark off first.
class Locked {
 public:
  explicit Locked(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    int flags = 0;
    ok_ = fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0;
    flags |= FS_IMMUTABLE_FL;
    ok_ = ok_ && ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ~Locked() {
    int flags = 0;
    if (ok_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return ok_; }

 private:
  int fd_;
  bool ok_ = false;
};

// A file or folder in a folder that may not change is refused before anything is
// touched, by both ways: a folder removed for good is not even emptied.
void expect_denied_in(const fs::path& root, const fs::path& drive) {
  struct Target {
    const char* what;
    RemovalTarget target;
  };
  const Target targets[] = {
      {"a file", {root / "tree/locked/file.txt", false, drive}},
      {"a folder", {root / "tree/locked/sub", true, drive}},
  };
  for (const Operation& op : OPERATIONS) {
    for (const Target& t : targets) {
      const Snapshot before = snapshot(root);
      const RemovalReport report = checked_act(op, t.target);
      EXPECT_EQ(report.outcome, RemovalOutcome::FolderLocked) << op.name << ": " << t.what << " " << report.detail;
      EXPECT_FALSE(report.detail.empty()) << op.name << ": " << t.what;
      EXPECT_EQ(snapshot(root), before) << op.name << ": " << t.what;
    }
  }
}

TEST(Removal, DeniedWhereTheFolderMayNotChange) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may change any folder; the immutable case stands in";
  const test::TempDir dir;
  build(dir.path(), SURROUNDINGS);
  build(dir.path(), {{'f', "tree/locked/file.txt", "f"}, {'f', "tree/locked/sub/g.txt", "g"}});
  fs::permissions(dir.path() / "tree/locked", fs::perms::owner_read | fs::perms::owner_exec);
  expect_denied_in(dir.path(), drive_of(dir.path()));
  fs::permissions(dir.path() / "tree/locked", fs::perms::owner_all);
}

TEST(Removal, DeniedInAnImmutableFolder) {
  const test::TempDir dir;
  build(dir.path(), SURROUNDINGS);
  build(dir.path(), {{'f', "tree/locked/file.txt", "f"}, {'f', "tree/locked/sub/g.txt", "g"}});
  const Locked locked(dir.path() / "tree/locked");
  if (!locked.ok()) GTEST_SKIP() << "this file system or user cannot mark a folder immutable";
  expect_denied_in(dir.path(), drive_of(dir.path()));
}

TEST(BinRefusal, AnOrdinaryFileCanGo) {
  const test::TempDir dir;
  build(dir.path(), {{'f', "file.txt", "x"}, {'d', "folder", ""}, {'l', "link", "/nowhere"}});
  const fs::path drive = drive_of(dir.path());
  for (const auto& [name, is_dir] : {std::pair{"file.txt", false}, {"folder", true}, {"link", false}}) {
    const RemovalCheck check = check_removal({dir.path() / name, is_dir, drive}, 1);
    EXPECT_FALSE(check.refusal) << name;
    EXPECT_EQ(check.bin, BinRefusal::None) << name;
  }
  const RemovalCheck missing = check_removal({dir.path() / "missing", false, drive}, 1);
  ASSERT_TRUE(missing.refusal);
  EXPECT_EQ(missing.refusal->outcome, RemovalOutcome::NotFound);
}

TEST(BinRefusal, ADeviceWithoutAUsableTrashRefusesAndKeepsTheEntry) {
  const test::TempDir dir;
  build(dir.path(), {{'d', "ram", ""}});
  const fs::path ram = dir.path() / "ram";
  const Mounted tmpfs("tmpfs", ram, "tmpfs", 0);
  if (!tmpfs.ok()) GTEST_SKIP() << "cannot mount a tmpfs here (" << tmpfs.error() << ")";
  // Not the home's device, and its own trash's name taken by a file: no trash can be had there.
  const std::string own_trash = ".Trash-" + std::to_string(::getuid());
  build(ram, {{'f', "a.txt", "a"}, {'f', own_trash, "not a folder"}});

  EXPECT_EQ(check_removal({ram / "a.txt", false, ram}, 1).bin, BinRefusal::NoBin);
  // A link to it is asked about as itself, on the home's device.
  fs::create_symlink(ram / "a.txt", dir.path() / "link");
  EXPECT_EQ(check_removal({dir.path() / "link", false, drive_of(dir.path())}, 1).bin, BinRefusal::None);
  const Snapshot before = snapshot(ram);
  const RemovalReport report = checked_act(OPERATIONS[0], {ram / "a.txt", false, ram});
  EXPECT_EQ(report.outcome, RemovalOutcome::NotRecyclable) << report.detail;
  EXPECT_EQ(snapshot(ram), before);

  // Read-only, nothing can leave it, by either way.
  const Mounted read_only("", ram, nullptr, MS_REMOUNT | MS_RDONLY);
  ASSERT_TRUE(read_only.ok()) << read_only.error();
  for (const Operation& op : OPERATIONS) {
    EXPECT_EQ(checked_act(op, {ram / "a.txt", false, ram}).outcome, RemovalOutcome::FolderLocked) << op.name;
  }
  EXPECT_EQ(snapshot(ram), before);
}

// A drive that is a folder bound elsewhere: its entries go to the trash at its
// own top, never across the mount to the home trash.
TEST(BinRefusal, ABoundDriveHasItsOwnTrash) {
  const test::TempDir dir;
  build(dir.path(), {{'f', "source/a.txt", "a"}, {'d', "drive", ""}});
  const fs::path drive = dir.path() / "drive";
  const Mounted bound((dir.path() / "source").c_str(), drive, nullptr, MS_BIND);
  if (!bound.ok()) GTEST_SKIP() << "cannot bind-mount here (" << bound.error() << ")";
  const RemovalCheck check = check_removal({drive / "a.txt", false, drive}, 1);
  ASSERT_FALSE(check.refusal) << check.refusal->detail;
  EXPECT_EQ(check.bin, BinRefusal::None);
  const RemovalReport report = checked_act(OPERATIONS[0], {drive / "a.txt", false, drive});
  EXPECT_EQ(report.outcome, RemovalOutcome::Recycled) << report.detail;
  const fs::path own = drive / (".Trash-" + std::to_string(::getuid()));
  EXPECT_EQ(content_of(own / "files/a.txt"), "a");
  EXPECT_EQ(original_path(own / "info/a.txt.trashinfo"), "a.txt");
  fs::remove_all(own);
}

}  // namespace
}  // namespace bc::platform
