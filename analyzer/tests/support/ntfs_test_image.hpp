#pragma once
// One NTFS image made with the ntfs-3g tools, shared by the tests of a run: what
// was put on it, and a foreground mount of it.
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ntfs/volume.hpp"
#include "result_helpers.hpp"
#include "temp_dir.hpp"

namespace bc::test {

inline bool on_path(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// What a walk of the volume on Windows must give, written down while the image is filled.
struct Expected {
  std::map<std::string, ChildFacts> tops;
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  std::uint64_t total = 0;
  std::map<std::string, std::uint64_t> file_sizes;  // every file by its path under the root
};

// A mounted ntfs-3g file system that stays in the foreground, so that waiting for
// it after the unmount means everything has reached the image.
class Mount {
 public:
  Mount(const Path& image, const Path& at, const std::string& options) : at_(at) {
    struct stat before {};
    ::stat(at.c_str(), &before);
    pid_ = ::fork();
    if (pid_ == 0) {
      const std::string opts = "no_detach," + options;
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      ::execlp("ntfs-3g", "ntfs-3g", "-o", opts.c_str(), image.c_str(), at.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 500; ++i) {
      struct stat now {};
      if (::stat(at.c_str(), &now) == 0 && now.st_dev != before.st_dev) {
        mounted_ = true;
        return;
      }
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;
  ~Mount() { unmount(); }

  bool mounted() const { return mounted_; }
  void unmount() {
    if (pid_ <= 0) return;
    if (mounted_ && !run("umount " + at_.string())) ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    mounted_ = false;
  }

 private:
  Path at_;
  pid_t pid_ = -1;
  bool mounted_ = false;
};

// Creates entries below the mount point and notes what each adds to the sums.
class Filler {
 public:
  Filler(const Path& top, Expected& expected) : top_(top), e_(expected) {}

  void dir(const std::string& rel) {
    std::filesystem::create_directory(top_ / rel);
    count(rel, true, 0);
  }
  void file(const std::string& rel, std::uint64_t size, char fill = 'x') {
    std::ofstream(top_ / rel, std::ios::binary) << std::string(static_cast<std::size_t>(size), fill);
    count(rel, false, size);
  }
  void sparse(const std::string& rel, std::uint64_t size) {
    { std::ofstream(top_ / rel, std::ios::binary) << "s"; }
    std::filesystem::resize_file(top_ / rel, size);
    count(rel, false, size);
  }
  void hard_link(const std::string& from, const std::string& rel, std::uint64_t size) {
    std::filesystem::create_hard_link(top_ / from, top_ / rel);
    count(rel, false, size);
  }
  // A name-surrogate reparse point is a link: counted, with a folder's length of 0
  // and a file's data length, and never entered.
  void link(const std::string& rel, const std::string& reparse, std::uint64_t size) {
    set_reparse(rel, reparse);
    count(rel, false, size);
  }
  // Any other reparse point on a folder drops it with everything below.
  void dropped_folder(const std::string& rel, const std::string& reparse) { set_reparse(rel, reparse); }
  void uncounted(const std::string& rel, std::uint64_t size) {
    std::ofstream(top_ / rel) << std::string(static_cast<std::size_t>(size), 'u');
  }
  void count(const std::string& rel, bool is_dir, std::uint64_t size) {
    const std::string top = rel.substr(0, rel.find('/'));
    if (rel == top) e_.tops[top] = {0, is_dir};
    if (is_dir) {
      ++e_.dirs;
      return;
    }
    ++e_.files;
    e_.total += size;
    e_.tops[top].size += size;
    e_.file_sizes[rel] = size;
  }
  void uncount(const std::string& rel, std::uint64_t size) {
    const std::string top = rel.substr(0, rel.find('/'));
    --e_.files;
    e_.total -= size;
    e_.tops[top].size -= size;
    e_.file_sizes.erase(rel);
  }

  const Path& top() const { return top_; }

 private:
  void set_reparse(const std::string& rel, const std::string& data) {
    if (::setxattr((top_ / rel).c_str(), "system.ntfs_reparse_data", data.data(), data.size(), 0) != 0)
      throw std::runtime_error("cannot set reparse data on " + rel);
  }

  Path top_;
  Expected& e_;
};

inline std::string le16s(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string le32s(std::uint32_t v) {
  return le16s(static_cast<std::uint16_t>(v)) + le16s(static_cast<std::uint16_t>(v >> 16));
}
inline std::string utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii) out += le16s(static_cast<unsigned char>(c));
  return out;
}

inline std::string reparse(std::uint32_t tag, const std::string& data) {
  return le32s(tag) + le16s(static_cast<std::uint16_t>(data.size())) + le16s(0) + data;
}

// A junction or symbolic link buffer naming target; symlinks carry a flags field.
inline std::string name_surrogate(std::uint32_t tag, const std::string& target, bool with_flags) {
  const std::string sub = utf16("\\??\\" + target);
  const std::string print = utf16(target);
  std::string data = le16s(0) + le16s(static_cast<std::uint16_t>(sub.size())) +
                     le16s(static_cast<std::uint16_t>(sub.size() + 2)) +
                     le16s(static_cast<std::uint16_t>(print.size()));
  if (with_flags) data += le32s(0);
  data += sub + le16s(0) + print + le16s(0);
  return reparse(tag, data);
}

inline constexpr std::uint32_t TAG_MOUNT_POINT = 0xA0000003;
inline constexpr std::uint32_t TAG_SYMLINK = 0xA000000C;
inline constexpr std::uint32_t TAG_CLOUD = 0x9000101A;

// The volume every test here reads: built once, a few seconds.
struct Image {
  std::unique_ptr<test::TempDir> dir;
  Path image;
  Path mnt;
  Expected expected;
  std::string skip;     // why the tools cannot run here
  std::string failure;  // why building the image failed
};

inline Image& shared_image() {
  static Image img = [] {
    Image m;
    if (::geteuid() != 0)
      m.skip = "needs root to mount through FUSE";
    else if (::access("/dev/fuse", R_OK | W_OK) != 0)
      m.skip = "needs /dev/fuse";
    else if (!on_path("mkntfs") || !on_path("ntfs-3g"))
      m.skip = "needs the ntfs-3g tools (mkntfs, ntfs-3g)";
    if (!m.skip.empty()) return m;
    m.dir = std::make_unique<test::TempDir>();
    m.image = m.dir->path() / "volume.img";
    m.mnt = m.dir->path() / "mnt";
    std::filesystem::create_directory(m.mnt);
    // Clusters smaller than file records: a record may straddle two runs of the table.
    if (!run("truncate -s 48M " + m.image.string()) || !run("mkntfs -F -Q -c 512 -L bc " + m.image.string())) {
      m.failure = "mkntfs failed";
      return m;
    }
    Mount mount(m.image, m.mnt, "streams_interface=xattr,compression");
    if (!mount.mounted()) {
      m.failure = "ntfs-3g did not mount the image";
      return m;
    }
    try {
      Filler f(m.mnt, m.expected);
      f.dir("nested");
      std::string deep = "nested";
      for (int i = 1; i <= 8; ++i) f.dir(deep += "/l" + std::to_string(i));
      f.file(deep + "/deep.bin", 3000);

      f.dir("wide");
      for (int i = 0; i < 400; ++i) f.file("wide/f" + std::to_string(i), (i * 7) % 500 + 1);
      // More root children than a result lists; distinct sizes keep the cut exact.
      for (int i = 0; i < 320; ++i) f.file("r" + std::to_string(1000 + i), 10 + i);
      f.dir("empty");

      f.dir("Привет мир");
      f.file("Привет мир/файл", 77);
      f.file("日本語ファイル.txt", 5501);
      f.file("emoji \xF0\x9F\x98\x80", 6602);
      f.file(std::string(255, 'L'), 4403);

      f.dir("links");
      f.dir("other");
      f.file("links/orig", 1000);
      f.hard_link("links/orig", "links/h1", 1000);
      f.hard_link("links/orig", "other/h2", 1000);
      f.hard_link("links/orig", "rootlink", 1000);
      // So many names that they spill into extension records through an attribute list.
      f.dir("many");
      f.file("many/base", 500);
      for (int i = 0; i < 40; ++i) f.hard_link("many/base", "many/name_with_some_length_" + std::to_string(i), 500);

      f.dir("streams");
      f.file("streams/withads", 300);
      for (int i = 0; i < 40; ++i) {
        const std::string value(120, static_cast<char>('a' + i % 26));
        if (::setxattr((f.top() / "streams/withads").c_str(), ("user.stream" + std::to_string(i)).c_str(), value.data(),
                       value.size(), 0) != 0)
          throw std::runtime_error("cannot add a stream");
      }

      f.dir("sparse");
      f.sparse("sparse/big", 3'000'000'000);
      f.dir("comp");
      const std::uint32_t compressed = 0x810;  // folder, compressed: new files inside are compressed
      ::setxattr((f.top() / "comp").c_str(), "system.ntfs_attrib", &compressed, 4, 0);
      f.file("comp/c", 200'000, 'c');

      f.dir("reparse");
      f.file("reparse/plain", 100'000);
      std::filesystem::create_directory(f.top() / "reparse/junction");
      f.uncounted("reparse/junction/inside", 5000);
      f.link("reparse/junction", name_surrogate(TAG_MOUNT_POINT, "C:\\target", false), 0);
      f.file("reparse/symlink", 0);
      f.uncount("reparse/symlink", 0);
      f.link("reparse/symlink", name_surrogate(TAG_SYMLINK, "C:\\file", true), 0);
      // ntfs-3g writes a symbolic link as an Interix one: a system file holding
      // "IntxLNK\1" and the target in UTF-16, which Windows lists as a plain file.
      std::filesystem::create_symlink("plain", f.top() / "reparse/interix");
      f.count("reparse/interix", false, 8 + 2 * 5);
      f.dir("reparse/cloud");
      f.uncount("reparse/cloud", 0), ++m.expected.files, --m.expected.dirs;  // the folder itself is not counted
      f.uncounted("reparse/cloud/inside", 7000);
      f.dropped_folder("reparse/cloud", reparse(TAG_CLOUD, "abcd"));

      f.dir("scratch");
      for (int i = 0; i < 1500; ++i) f.file("scratch/t" + std::to_string(i), 100);
      for (int i = 0; i < 1500; ++i)
        if (i % 5) {
          std::filesystem::remove(f.top() / ("scratch/t" + std::to_string(i)));
          f.uncount("scratch/t" + std::to_string(i), 100);
        }
      std::filesystem::create_directories(f.top() / "gone/x/y");
      std::ofstream(f.top() / "gone/x/y/z") << std::string(900, 'g');
      std::filesystem::remove_all(f.top() / "gone");
      for (int i = 0; i < 200; ++i) f.file("scratch/again" + std::to_string(i), 33);

      // With the space outside the table's reserved zone used up, data lands right
      // behind the table, and new records between the data leave the table in pieces.
      f.dir("frag");
      struct statvfs fs {};
      if (::statvfs(f.top().c_str(), &fs) != 0) throw std::runtime_error("statvfs failed");
      const std::uint64_t free_bytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
      f.file("frag/filler", free_bytes - free_bytes / 8, 'f');
      for (int round = 0; round < 30; ++round) {
        f.file("frag/d" + std::to_string(round), 65536, 'd');
        for (int i = 0; i < 100; ++i) f.file("frag/s" + std::to_string(round) + "_" + std::to_string(i), 10);
      }
    } catch (const std::exception& ex) {
      m.failure = std::string("filling the image failed: ") + ex.what();
    }
    mount.unmount();
    return m;
  }();
  return img;
}

#define NEED_IMAGE(img)                                \
  ::bc::test::Image& img = ::bc::test::shared_image(); \
  if (!img.skip.empty()) GTEST_SKIP() << img.skip;     \
  ASSERT_TRUE(img.failure.empty()) << img.failure

inline std::map<std::string, ChildFacts> largest(const std::map<std::string, ChildFacts>& all) {
  std::vector<std::pair<std::string, ChildFacts>> v(all.begin(), all.end());
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second.size > b.second.size; });
  if (v.size() > MAX_CHILDREN) v.resize(MAX_CHILDREN);
  return {v.begin(), v.end()};
}

inline ScanResult read_image(platform::ByteSource& source, const Path& root) {
  auto got = ntfs::read_volume(source, root);
  if (auto* refusal = std::get_if<ntfs::Refusal>(&got)) throw std::runtime_error("refused: " + refusal->reason);
  return std::get<ScanResult>(std::move(got));
}

}  // namespace bc::test
