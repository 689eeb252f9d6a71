/*
 * Checks the folder walk from end to end: trees are made on disk, scanned with different numbers
 * of threads, and the result compared with sums kept while the files were made or with a separate
 * listing of the disk. The same expectations are applied for every thread count in a test, so a
 * result that depends on which worker met a file shows up as a mismatch. Further tests cover how a
 * job ends, by delivering once, stopping early or failing, and the channel contract that carries
 * those endings to the receiver. The last test looks up nodes in a tree built in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <system_error>
#include <thread>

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

TEST(ScanJob, SumsEverythingBelowEachChildOfTheRoot) {
  TempDir t;
  const Path r = t.path();
  make_file(r / "top.bin", 100);
  make_file(r / "a" / "x", 10);
  make_file(r / "a" / "b" / "y", 20);
  make_file(r / "a" / "b" / "c" / "z", 30);
  std::filesystem::create_directories(r / "empty");
  // An empty file adds one to the file count and nothing to the bytes, and its parent folder
  // counts as well. That makes five files and 100 + 10 + 20 + 30 = 160 bytes.
  make_file(r / "zero" / "nothing", 0);

  for (std::size_t threads : {1u, 4u}) {
    const ScanResult res = scan_now(r, threads);
    EXPECT_TRUE(path_equal(res.root, r));
    EXPECT_EQ(res.files, 5u);
    EXPECT_EQ(res.dirs, 5u);  // a, a/b, a/b/c, empty, zero
    EXPECT_EQ(res.total_size, 160u);
    // A child carries the whole sum below it: a holds 10 + 20 + 30 = 60 bytes, though only x lies
    // directly inside.
    const std::map<std::string, ChildFacts> want{
        {"top.bin", {100, false}}, {"a", {60, true}}, {"empty", {0, true}}, {"zero", {0, true}}};
    EXPECT_EQ(by_name(res), want);
    ASSERT_EQ(res.children.size(), 4u);
    // Children come largest first. Just the first two are checked by position, because empty and
    // zero tie at 0 bytes.
    EXPECT_EQ(res.children[0].name, "top.bin");
    EXPECT_TRUE(path_equal(res.children[0].path, r / "top.bin"));
    EXPECT_EQ(res.children[1].name, "a");
    EXPECT_GT(res.disk_total, 0u);
    EXPECT_FALSE(res.root_unreadable);
  }
}

TEST(ScanJob, KeepsTheLargestThreeHundredButCountsAll) {
  TempDir t;
  // The sizes run from 1 to 305 without repeats, so the cut is unambiguous: the 300 kept are 6 to
  // 305, while the total still includes the 15 bytes of the five dropped files.
  for (int i = 0; i < 305; ++i) make_file(t.path() / ("f" + std::to_string(i)), static_cast<std::uintmax_t>(i + 1));
  const ScanResult res = scan_now(t.path(), 2);
  ASSERT_EQ(res.children.size(), MAX_CHILDREN);
  EXPECT_EQ(res.files, 305u);
  EXPECT_EQ(res.total_size, 305u * 306u / 2u);
  EXPECT_EQ(res.children.front().size, 305u);
  EXPECT_EQ(res.children.back().size, 6u);  // sizes 1..5 dropped
  for (std::size_t i = 1; i < res.children.size(); ++i) EXPECT_GE(res.children[i - 1].size, res.children[i].size);
}

TEST(ScanJob, RootThatIsAFileOrMissingGivesNothingButTheVolume) {
  TempDir t;
  make_file(t.path() / "file", 42);
  // In the second case the root's parent is missing too, and volume figures are expected even
  // then.
  for (const Path& root : {t.path() / "file", t.path() / "missing" / "deeper"}) {
    const ScanResult res = scan_now(root);
    EXPECT_EQ(res.files, 0u);
    EXPECT_EQ(res.dirs, 0u);
    EXPECT_EQ(res.total_size, 0u);
    EXPECT_TRUE(res.children.empty());
    EXPECT_TRUE(res.root_unreadable) << root;
    EXPECT_GT(res.disk_total, 0u) << "volume still queried for " << root;
  }
}

// Builds a random tree and returns the size it holds, so the walk can be checked
// against what was made, and the parallel walk against the one-thread walk.
std::uint64_t grow(const Path& dir, std::mt19937& rng, int depth, std::uint64_t& files, std::uint64_t& dirs) {
  std::uint64_t size = 0;
  // These limits keep the recursion small: up to eight files and four subfolders in a folder down
  // to depth 3, then up to three files and one subfolder, and no subfolders at depth 6.
  std::uniform_int_distribution<int> count(0, depth > 3 ? 3 : 8);
  std::uniform_int_distribution<int> bytes(0, 5000);
  const int nfiles = count(rng);
  for (int i = 0; i < nfiles; ++i) {
    const auto b = static_cast<std::uint64_t>(bytes(rng));
    // Names with and without types, for the lists.
    constexpr const char* ENDINGS[] = {".iso", ".TXT", "", ".tar.gz"};
    make_file(dir / ("f" + std::to_string(i) + ENDINGS[i % 4]), b);
    size += b;
    ++files;
  }
  if (depth < 6) {
    const int ndirs = count(rng) / 2;
    for (int i = 0; i < ndirs; ++i) {
      const Path sub = dir / ("d" + std::to_string(i));
      std::filesystem::create_directory(sub);
      // The caller counts a folder before growing it, so grow adds to dirs just what it creates
      // below its own folder. Files and dirs build up through the references, while bytes travel
      // back as the return value.
      ++dirs;
      size += grow(sub, rng, depth + 1, files, dirs);
    }
  }
  return size;
}

TEST(ScanJob, ParallelWalkEqualsOneWalkerOnRandomTrees) {
  // Fixed seeds make a failure repeatable with the same standard library.
  for (unsigned seed : {1u, 2u, 3u}) {
    TempDir t;
    std::mt19937 rng(seed);
    std::uint64_t files = 0, dirs = 0, size = 0;
    for (int i = 0; i < 6; ++i) {
      const Path sub = t.path() / ("top" + std::to_string(i));
      std::filesystem::create_directory(sub);
      ++dirs;
      size += grow(sub, rng, 1, files, dirs);
    }
    // The one-thread walk is held against the sums kept while growing the tree and then serves as
    // the reference for the parallel walks, so an error common to both kinds is still caught.
    const ScanResult one = scan_now(t.path(), 1);
    EXPECT_EQ(one.files, files);
    EXPECT_EQ(one.dirs, dirs);
    EXPECT_EQ(one.total_size, size);
    for (std::size_t threads : {2u, 3u, 8u}) {
      const ScanResult many = scan_now(t.path(), threads);
      EXPECT_EQ(many.files, one.files);
      EXPECT_EQ(many.dirs, one.dirs);
      EXPECT_EQ(many.total_size, one.total_size);
      EXPECT_EQ(by_name(many), by_name(one)) << "seed " << seed << ", threads " << threads;
    }
  }
}

// Every file below root with its path relative to it, largest first, ties by path.
std::vector<LargeFile> every_file(const Path& root) {
  std::vector<LargeFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back({entry.path().lexically_relative(root), entry.file_size()});
  }
  // Paths are unique, so this order leaves no ties. That matters when the list is cut to a fixed
  // length: with size alone, equal files at the cut could differ from run to run.
  std::sort(files.begin(), files.end(), [](const LargeFile& a, const LargeFile& b) {
    return a.size != b.size ? a.size > b.size : a.path.native() < b.path.native();
  });
  return files;
}

TEST(ScanJob, ListsHoldTheLargestFilesAndEveryTypeWhateverTheThreads) {
  TempDir t;
  std::mt19937 rng(11);
  std::uint64_t files = 0, dirs = 0;
  for (int i = 0; i < 6; ++i) {
    const Path sub = t.path() / ("top" + std::to_string(i));
    std::filesystem::create_directory(sub);
    grow(sub, rng, 1, files, dirs);
  }
  // A file directly in the root, with its ending in capitals: it has to be counted with the .iso
  // files from the subfolders.
  make_file(t.path() / "root.ISO", 4000);
  std::vector<LargeFile> want = every_file(t.path());
  ASSERT_GT(want.size(), 40u);
  std::map<std::string, TypeTotals> want_types;
  for (const LargeFile& file : want) {
    const std::string name = file.path.filename().string();
    // The expected type is the last ending in lower case, so f3.tar.gz counts as gz and not as
    // tar.gz.
    const std::string type = name.ends_with(".iso") || name.ends_with(".ISO") ? "iso"
                             : name.ends_with(".TXT")                         ? "txt"
                             : name.ends_with(".gz")                          ? "gz"
                                                                              : std::string(NO_EXTENSION);
    want_types[type].files += 1;
    want_types[type].bytes += file.size;
  }
  // Cut only after the types are tallied, because the type totals cover files that are too small
  // for the list.
  if (want.size() > LARGEST_FILES) want.resize(LARGEST_FILES);

  for (std::size_t threads : {1u, 8u}) {
    const ScanResult r = scan_now(t.path(), threads);
    EXPECT_EQ(r.lists.largest, want) << threads << " threads";
    std::map<std::string, TypeTotals> types;
    TypeTotals sum;
    for (const FileType& type : r.lists.types) {
      types[type.name] = type.totals;
      sum.files += type.totals.files;
      sum.bytes += type.totals.bytes;
    }
    EXPECT_EQ(types, want_types) << threads << " threads";
    // The types must add up to the whole scan, so no file is left out or counted under two types.
    EXPECT_EQ(sum, (TypeTotals{r.files, r.total_size})) << threads << " threads";
  }
}

// More files than the list holds, sizes shared by many, in chains of folders
// whose side folders idle workers take over: the list is what a sort of every
// file gives, ties ranked by their whole paths.
TEST(ScanJob, LargestFilesOfDeepFoldersWhateverTheThreads) {
  TempDir t;
  for (int chain = 0; chain < 3; ++chain) {
    Path folder = t.path() / ("c" + std::to_string(chain));
    for (int level = 0; level < 40; ++level) {
      // Short names: every path stays within what Windows takes without a long-path prefix.
      folder /= "L" + std::to_string(level);
      for (int i = 0; i < 10; ++i) {
        const Path in = i % 2 ? folder / "side" : folder;
        // Three chains of 40 levels with ten files each give 1200 files but just 20 sizes, from 0
        // to 1900 bytes, so 60 files share a size and the path has to settle the ties. Chain 1,
        // level 2, file 4 gives (7 + 6 + 4) % 20 * 100 = 1700.
        make_file(in / ("f" + std::to_string(i)), static_cast<std::uintmax_t>((chain * 7 + level * 3 + i) % 20 * 100));
      }
    }
  }
  std::vector<LargeFile> want = every_file(t.path());
  ASSERT_GT(want.size(), LARGEST_FILES);
  want.resize(LARGEST_FILES);
  for (std::size_t threads : {1u, 2u, 8u}) {
    EXPECT_EQ(scan_now(t.path(), threads).lists.largest, want) << threads << " threads";
  }
}

// Half as many extensions again as the types shown, most of them in several
// folders: which types are kept, their totals and the others are the same
// whichever threads met which files.
TEST(ScanJob, TypesPastTheTableAreExactWhateverTheThreads) {
  TempDir t;
  std::map<std::string, TypeTotals> made;
  auto add = [&](const Path& path, const std::string& type, std::uint64_t size) {
    make_file(path, size);
    made[type].files += 1;
    made[type].bytes += size;
  };
  for (std::size_t k = 0; k < MAX_FILE_TYPES * 3 / 2; ++k) {
    const std::string type = "e" + std::to_string(k);
    for (std::size_t j = 0; j <= k % 3; ++j) {
      // A type has one to three files, spread over different folders so that they cannot overwrite
      // each other. For k = 5 the folders are d5, d0 and d3 and the sizes 2731, 964 and 3293,
      // which makes 6988 bytes for e5 that no single folder shows.
      const Path folder = t.path() / ("d" + std::to_string((k + 3 * j) % 8));
      add(folder / ("f" + std::to_string(k) + "." + type), type, (k * 7919 + j * 104729) % 4096);
    }
  }
  add(t.path() / "d1" / "README", std::string(NO_EXTENSION), 70);
  // This name has a dot, but what follows it is not taken as an extension, so the file belongs to
  // the others and not to the files without one.
  add(t.path() / "d6" / "photo.jpg copy", std::string(OTHER_TYPES), 110);

  // The largest MAX_FILE_TYPES extensions by bytes, ties by name; the rest are others.
  std::vector<std::pair<std::string, TypeTotals>> extensions;
  std::map<std::string, TypeTotals> want;
  for (const auto& [type, totals] : made) {
    // These two rows stand outside the ranking and take no place from the extensions, so the
    // result can hold MAX_FILE_TYPES + 2 rows.
    if (type == NO_EXTENSION || type == OTHER_TYPES) {
      want[type] = totals;
    } else {
      extensions.emplace_back(type, totals);
    }
  }
  std::sort(extensions.begin(), extensions.end(), [](const auto& a, const auto& b) {
    return a.second.bytes != b.second.bytes ? a.second.bytes > b.second.bytes : a.first < b.first;
  });
  ASSERT_GT(extensions.size(), MAX_FILE_TYPES);
  for (std::size_t i = 0; i < extensions.size(); ++i) {
    // The row for the others already holds the 110 bytes from above, and the extensions past the
    // limit are added to it. Assigning instead of adding would lose them.
    TypeTotals& into = want[i < MAX_FILE_TYPES ? extensions[i].first : std::string(OTHER_TYPES)];
    into.files += extensions[i].second.files;
    into.bytes += extensions[i].second.bytes;
  }

  for (std::size_t threads : {1u, 2u, 8u}) {
    const ScanResult r = scan_now(t.path(), threads);
    std::map<std::string, TypeTotals> got;
    for (const FileType& type : r.lists.types) got[type.name] = type.totals;
    std::size_t wrong = 0;
    for (const auto& [type, totals] : want) {
      const auto found = got.find(type);
      if (found == got.end() || found->second != totals) ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << "types missing or miscounted with " << threads << " threads";
    // Together with wrong being 0, equal sizes mean that the two maps match: no expected row is
    // missing and no extra one has slipped in.
    EXPECT_EQ(got.size(), want.size()) << threads << " threads";
    EXPECT_EQ(got[std::string(OTHER_TYPES)], want[std::string(OTHER_TYPES)]) << threads << " threads";
  }
}

// What the walk keeps of each root folder is what a scan of that folder alone
// finds, whichever worker walked which part of it; a root file or link keeps none.
TEST(ScanJob, EachRootFolderKeepsItsOwnCountsAndTypes) {
  TempDir t;
  for (int top = 0; top < 4; ++top) {
    const Path folder = t.path() / ("top" + std::to_string(top));
    for (int sub = 0; sub < 6; ++sub) {
      // Odd subfolders put their files one level further down, so a top folder holds 90 files in 9
      // folders: six s folders and three named deeper.
      const Path in = sub % 2 ? folder / ("s" + std::to_string(sub)) / "deeper" : folder / ("s" + std::to_string(sub));
      for (int i = 0; i < 15; ++i) {
        // The fourth top folder uses 15 number extensions where the others share three, so types
        // credited to the wrong root folder would show.
        const std::string ext = top == 3 ? std::to_string(i) : std::vector<std::string>{"jpg", "txt", "gz"}[i % 3];
        make_file(in / ("f" + std::to_string(i) + "." + ext), static_cast<std::uintmax_t>(top * 100 + sub * 10 + i));
      }
    }
  }
  make_file(t.path() / "root.txt", 5);
  std::filesystem::create_directories(t.path() / "empty");

  for (std::size_t threads : {1u, 2u, 8u}) {
    SCOPED_TRACE(threads);
    const ScanResult whole = scan_now(t.path(), threads);
    ASSERT_EQ(whole.children.size(), 6u);
    for (const ScanEntry& child : whole.children) {
      SCOPED_TRACE(child.name);
      if (!child.is_dir) {
        EXPECT_FALSE(child.counted);
        EXPECT_FALSE(child.types);
        continue;
      }
      const ScanResult alone = test::folder_scan_now(child.path);
      ASSERT_TRUE(child.counted);
      // The folder itself is not part of its own counts, in the walk of the whole tree or in the
      // scan of it alone.
      EXPECT_EQ(*child.counted, (SubtreeCounts{alone.files, alone.dirs}));
      ASSERT_TRUE(child.types);
      EXPECT_EQ(*child.types, alone.lists.types);
    }
  }
}

// A root folder with more types than a table shows keeps its counts but no
// types, which would not add up to it: its refresh is then known to be inexact.
TEST(ScanJob, ARootFolderWithMoreTypesThanATableKeepsNone) {
  TempDir t;
  // The loop runs up to and including MAX_FILE_TYPES, which makes exactly one type more than a
  // table can hold.
  for (std::size_t k = 0; k <= MAX_FILE_TYPES; ++k) make_file(t.path() / "many" / ("f." + std::to_string(k)), 1);
  make_file(t.path() / "few" / "a.txt", 1);
  const ScanResult r = scan_now(t.path(), 2);
  std::map<std::string, ScanEntry> children;
  for (const ScanEntry& child : r.children) children.emplace(child.name, child);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children.at("many").counted, (SubtreeCounts{MAX_FILE_TYPES + 1, 0}));
  EXPECT_FALSE(children.at("many").types);
  EXPECT_EQ(children.at("few").types, (std::vector<FileType>{{"txt", {1, 1}}}));
}

TEST(ScanJob, SpawnedJobDeliversOnceThenCloses) {
  TempDir t;
  make_file(t.path() / "a", 7);
  ScanReceiver rx = spawn_scan(t.path());
  auto got = test::wait_for(rx);
  ASSERT_EQ(got.status, RecvStatus::Message);
  EXPECT_EQ(got.message->total_size, 7u);
  // The sender is gone once the job ends, so a second wait reports a closed queue instead of an
  // empty one.
  EXPECT_EQ(test::wait_for(rx).status, RecvStatus::Closed);
}

TEST(ScanJob, WalkStopsEarlyWhenNobodyWaits) {
  TempDir t;
  for (int i = 0; i < 4; ++i) make_file(t.path() / ("d" + std::to_string(i)) / "f", 10);
  WalkOptions options;
  options.threads = 2;
  // The walk is told to stop from the very start. It still lists the root, hence the four tops,
  // but goes into none of them.
  options.should_stop = [] { return true; };
  const ScanTotals w = walk(t.path(), options);
  EXPECT_EQ(w.dirs, 0u) << "no folder below the root is entered once stopped";
  EXPECT_EQ(w.tops.size(), 4u);
}

// A job that fails ends as a closed queue without a result; the process lives on.
TEST(ScanJob, FailureInsideAJobClosesItsQueue) {
  TempDir t;
  for (int i = 0; i < 4; ++i) make_file(t.path() / ("d" + std::to_string(i)) / "f", 10);
  // The last case throws an int, which a handler for std::exception would miss. If it escaped from
  // a thread's function, the whole process would end.
  const std::function<void()> failures[] = {
      [] { throw std::bad_alloc(); },
      [] { throw std::system_error(std::make_error_code(std::errc::too_many_files_open)); },
      [] { throw 42; },
  };
  for (const auto& fail : failures) {
    // With one thread the failure arises in the job's own walker; with three it can also arise in
    // a helper and must be carried across threads.
    for (std::size_t threads : {1u, 3u}) {
      ScanOptions options;
      options.threads = threads;
      options.on_enter = [&fail](NativeStringView) { fail(); };
      ScanReceiver rx = spawn_scan(t.path(), options);
      EXPECT_EQ(test::wait_for(rx).status, RecvStatus::Closed) << "threads " << threads;
    }
  }
}

TEST(ScanJob, WalkerThreadThatThrowsFailsTheJobOnItsOwnThread) {
  TempDir t;
  make_file(t.path() / "a" / "f", 1);
  make_file(t.path() / "b" / "f", 2);
  // run_scan is called directly below, so the job's thread is this one and any other id in
  // on_enter belongs to a helper.
  const auto job_thread = std::this_thread::get_id();
  std::atomic<bool> thrown{false};
  ScanOptions options;
  options.threads = 2;
  options.on_enter = [&](NativeStringView) {
    if (std::this_thread::get_id() != job_thread) {
      thrown = true;
      throw std::bad_alloc();
    }
    // The job's own walker holds its folder until the other one has failed in the second.
    for (int i = 0; i < 10000 && !thrown; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  auto [tx, rx] = make_channel<ScanResult>();
  // The sender is moved into the call, so it is destroyed when the exception leaves run_scan. That
  // closes the queue checked at the end.
  EXPECT_THROW(run_scan(t.path(), std::move(tx), options), std::bad_alloc);
  EXPECT_TRUE(thrown) << "the helper walker never entered a folder";
  EXPECT_EQ(rx.try_recv().status, RecvStatus::Closed);
}

TEST(Channel, KeepsTheQueueContract) {
  {  // a message sent before the sender goes is delivered before closed
    auto [tx, rx] = make_channel<int>();
    // Empty means that a message may still come, because the sender is alive; Closed is reported
    // only after the queued message has been taken.
    EXPECT_EQ(rx.try_recv().status, RecvStatus::Empty);
    EXPECT_TRUE(tx.send(5));
    { auto gone = std::move(tx); }
    auto first = rx.try_recv();
    ASSERT_EQ(first.status, RecvStatus::Message);
    EXPECT_EQ(*first.message, 5);
    EXPECT_EQ(rx.try_recv().status, RecvStatus::Closed);
  }
  {  // dropping the receiver makes sending fail
    auto [tx, rx] = make_channel<int>();
    { auto gone = std::move(rx); }
    // Moving the receiver into a block of its own destroys it at the closing brace, so from here
    // on nobody can receive.
    EXPECT_FALSE(tx.receiver_alive());
    EXPECT_FALSE(tx.send(1));
  }
}

TEST(FindNode, FollowsWholeComponentsOnly) {
  TreeNode root = root_node(Path("/r"));
  TreeNode a;
  a.path = "/r/a";
  TreeNode ab;
  ab.path = "/r/ab";
  TreeNode deep;
  deep.path = "/r/a/x";
  a.children.push_back(deep);
  // The children are copied, so deep has to be added to a before this line, and the pointers
  // expected below are into root.children, not to the local nodes. Placing ab first also matters:
  // /r/ab begins with the characters of /r/a but is a different folder.
  root.children = {ab, a};
  EXPECT_EQ(find_node(root, Path("/r")), &root);
  // Doubled and trailing slashes add no component, so this leads to the same node as /r/a/x.
  EXPECT_EQ(find_node(root, Path("/r//a/x/")), &root.children[1].children[0]);
  EXPECT_EQ(find_node(root, Path("/r/ab")), &root.children[0]);
  EXPECT_EQ(find_node(root, Path("/r/a/y")), nullptr);
  EXPECT_EQ(find_node(root, Path("/other")), nullptr);
  EXPECT_EQ(find_node(root, Path("/r/ab/x")), nullptr) << "below a node without children";
}

}  // namespace
}  // namespace bc
