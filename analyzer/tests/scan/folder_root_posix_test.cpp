// A folder scan's root is entered only as the folder the tree showed: never
// through a link put in its place, never across a mount made there since.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "in_child_posix.hpp"
#include "scan_helpers.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

using test::make_file;
using test::TempDir;

std::uint64_t link_length(const Path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0);
  return static_cast<std::uint64_t>(st.st_size);
}

std::string summary(const ScanResult& r) {
  const char* found = r.root_found == RootFound::Folder  ? "folder"
                      : r.root_found == RootFound::Entry ? "entry"
                                                         : "nothing";
  return std::string(found) + ": " + std::to_string(r.files) + " files, " + std::to_string(r.dirs) + " dirs, " +
         std::to_string(r.total_size) + " bytes, " + std::to_string(r.children.size()) + " children" +
         (r.root_unreadable ? ", unreadable" : "");
}

// The root is looked at, then changed, then opened.
TEST(PosixFolderScan, RootChangedAfterItsLookUpIsWhatTookItsPlace) {
  TempDir t;
  const Path r = t.path();
  const Path root = r / "tree" / "sub";
  make_file(r / "elsewhere" / "big", 5000);
  const struct {
    const char* what;
    std::function<void()> change;
    std::function<std::string()> want;
  } cases[] = {
      {"a link to a folder", [&] { std::filesystem::create_directory_symlink(r / "elsewhere", root); },
       [&] { return "entry: 1 files, 0 dirs, " + std::to_string(link_length(root)) + " bytes, 0 children"; }},
      {"a file", [&] { make_file(root, 42); },
       [] { return std::string("entry: 1 files, 0 dirs, 42 bytes, 0 children"); }},
      {"nothing", [] {}, [] { return std::string("nothing: 0 files, 0 dirs, 0 bytes, 0 children, unreadable"); }},
  };
  for (const auto& c : cases) {
    make_file(root / "own", 10);
    ScanOptions options;
    options.threads = 1;
    options.folder_scan = true;
    options.on_root_checked = [&] {
      std::filesystem::remove_all(root);
      c.change();
    };
    auto [tx, rx] = make_channel<ScanResult>();
    run_scan(root, std::move(tx), std::move(options));
    auto got = rx.try_recv();
    ASSERT_EQ(got.status, RecvStatus::Message) << c.what;
    EXPECT_EQ(summary(*got.message), c.want()) << c.what;
    std::filesystem::remove_all(root);
  }
}

using test::in_child;

// A folder of the tree that has become a mount point since the whole-drive scan
// is what that scan would now show there: a link of length 0, never walked. A
// bind mount of the same disk included.
TEST(PosixFolderScan, RootThatHasBecomeAMountPointIsALink) {
  TempDir t;
  const Path r = t.path();
  make_file(r / "data" / "f", 100);
  make_file(r / "tree" / "bound" / "own", 7);
  make_file(r / "tree" / "mounted" / "own", 7);
  const auto [status, text] = in_child([&] {
    if (::unshare(CLONE_NEWNS) != 0) return "skip: no private mount namespace: " + std::string(std::strerror(errno));
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount((r / "data").c_str(), (r / "tree" / "bound").c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount("none", (r / "tree" / "mounted").c_str(), "tmpfs", 0, "size=1m") != 0) {
      return "skip: cannot mount here: " + std::string(std::strerror(errno));
    }
    make_file(r / "tree" / "mounted" / "inside", 4096);
    return summary(test::folder_scan_now(r / "tree" / "bound")) + "\n" +
           summary(test::folder_scan_now(r / "tree" / "mounted")) + "\n" + summary(test::folder_scan_now(r / "tree"));
  });
  if (status == 77) GTEST_SKIP() << text.substr(6);
  ASSERT_EQ(status, 0) << text;
  const std::string link = "entry: 1 files, 0 dirs, 0 bytes, 0 children";
  EXPECT_EQ(text, link + "\n" + link + "\n" + "folder: 2 files, 0 dirs, 0 bytes, 2 children");
}

}  // namespace
}  // namespace bc
