// What the tree, the lists and the cache file show once a removal has ended.
#include "app/removal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cache/cache_file.hpp"
#include "cache/lists_file.hpp"
#include "removal_drive.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;
using platform::RemovalOutcome;

// Every file below root by type, as the fixture names them: a plain extension or none.
std::map<std::string, TypeTotals> types_on_disk(const Path& root) {
  std::map<std::string, TypeTotals> types;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    // The iterator still goes down into each folder passed over here, so a file at any depth adds
    // to its type, and folders add nothing.
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    // extension() keeps the dot, so substr(1) makes "txt" of ".txt". A name without an extension
    // gives an empty string, on which substr(1) would throw, and is counted under NO_EXTENSION
    // instead.
    TypeTotals& totals = types[extension.empty() ? std::string(NO_EXTENSION) : extension.substr(1)];
    totals.files += 1;
    totals.bytes += entry.file_size();
  }
  return types;
}

// The sum comes from the disk alone, not from the app's tree, so comparing it with root->size sets
// two independent results side by side.
std::uint64_t bytes_on_disk(const Path& root) {
  std::uint64_t sum = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) sum += entry.file_size();
  }
  return sum;
}

// Keyed by name, the types compare with types_on_disk whatever order the lists keep them in.
std::map<std::string, TypeTotals> types_of(const DriveLists& lists) {
  std::map<std::string, TypeTotals> types;
  for (const FileType& type : lists.types) types[type.name] = type.totals;
  return types;
}

class AfterRemoval : public test::RemovalDrive {
 protected:
  // The folders of the tree on the way to the entry, with their sizes now.
  std::vector<std::pair<Path, std::uint64_t>> sizes_above(const std::string& below) {
    std::vector<std::pair<Path, std::uint64_t>> sizes;
    // Climbs from the entry's parent to the drive itself, so the nearest folder comes first and
    // the drive last. The prefix test ends the climb once p lies above the drive.
    for (std::optional<Path> p = parent_of(at(below)); p && path_starts_with(*p, drive); p = parent_of(*p)) {
      // Folders the tree does not hold are left out: for a/deep/d.txt with a not loaded, the
      // result begins at a, not at a/deep.
      if (const TreeNode* n = find_node(*app.root, *p)) sizes.emplace_back(*p, n->size);
    }
    return sizes;
  }

  // Paths in the lists are relative to the drive, hence the join. The prefix test covers a removed
  // folder too: once b is gone, a large file anywhere below b still counts as listed.
  bool listed_below(const std::string& below) const {
    return std::any_of(app.lists->largest.begin(), app.lists->largest.end(),
                       [&](const LargeFile& f) { return path_starts_with(drive / f.path, at(below)); });
  }

  // The cache file holds the tree's root children and figures as they are now,
  // and the lists file the lists.
  void expect_saved() {
    const std::optional<CachedScan> cached = load_cache(app.exe_dir);
    // A failed ASSERT returns from this helper only, and the calling test goes on. It has to come
    // first, as the lines below dereference cached.
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->figures.files, app.figures.files);
    ASSERT_EQ(cached->children.size(), app.root->children.size());
    for (std::size_t i = 0; i < cached->children.size(); ++i) {
      // Compared by position: the file must keep the children in the tree's order, not just hold
      // the same ones.
      EXPECT_TRUE(path_equal(cached->children[i].path, app.root->children[i].path));
      EXPECT_EQ(cached->children[i].size, app.root->children[i].size) << display_text(cached->children[i].path);
    }
    EXPECT_EQ(load_lists(app.exe_dir, *cached), app.lists);
  }

  // Nothing is being scanned, nor queued: no refresh, and above all no rescan of the drive.
  bool nothing_scanned() const { return idle(); }
};

// The cases share one drive and build on each other. The second needs a still loaded from the
// first, and b weighs 4000 in the last because the third has already taken b/inner's 60 out of it.
TEST_F(AfterRemoval, AGoneEntryLeavesTheTreeTheListsAndTheCacheAtOnce) {
  const struct {
    std::vector<std::string> loads;
    std::string below;
    std::uint64_t size;
    RemovalOutcome outcome;
    std::string refreshed;  // the folder scanned again; none for one right in the drive
    bool types_known;       // a folder never loaded has no types of its own to take out
  } cases[] = {
      {{"a", "a/deep"}, "a/deep/d.txt", 20, RemovalOutcome::Recycled, "a/deep", true},
      {{}, "a/x.txt", 300, RemovalOutcome::Destroyed, "a", true},
      {{"b"}, "b/inner", 60, RemovalOutcome::Recycled, "b", false},
      {{}, "root.txt", 700, RemovalOutcome::NotFound, "", true},
      {{}, "b", 4000, RemovalOutcome::Recycled, "", true},
  };
  for (const auto& c : cases) {
    for (const std::string& folder : c.loads) load(folder);
    // Kind, sizes above and file count are read before the removal, since afterwards node() gives
    // null for the entry and the old figures are gone.
    const bool is_file = !node(c.below)->is_dir;
    const auto above = sizes_above(c.below);
    const std::uint64_t files = app.figures.files;
    // Standing on the entry that goes away forces the app to move: current must end up at its
    // parent, as checked below.
    app.current = at(c.below);
    fs::remove_all(at(c.below));  // as the worker did
    remove(c.below, {c.outcome, ""});

    EXPECT_EQ(node(c.below), nullptr) << c.below;
    for (const auto& [folder, size] : above) {
      // Each folder above loses exactly the entry's size. For a/deep/d.txt that is 20 from a/deep,
      // from a and from the drive.
      EXPECT_EQ(find_node(*app.root, folder)->size, size - c.size) << c.below << " in " << display_text(folder);
    }
    // Only a single file has a known effect on the count here; a folder takes along a number of
    // files the table does not state.
    if (is_file) {
      EXPECT_EQ(app.figures.files, files - 1) << c.below;
    }
    EXPECT_FALSE(listed_below(c.below)) << c.below;
    // For b/inner the totals may still be off at this point. They are held against the disk after
    // settle(), when the refresh of b has ended.
    if (c.types_known) {
      EXPECT_EQ(types_of(*app.lists), types_on_disk(drive)) << c.below;
    }
    EXPECT_TRUE(path_equal(app.current, *parent_of(at(c.below)))) << c.below;
    expect_saved();
    if (c.refreshed.empty()) {
      EXPECT_TRUE(nothing_scanned()) << c.below;
    } else {
      EXPECT_TRUE(refreshing(at(c.refreshed))) << c.below;
    }

    // Once any refresh has ended, sizes and types must match the disk, whether they came from
    // subtraction or from the new scan.
    settle();
    EXPECT_EQ(node(c.below), nullptr) << c.below;
    EXPECT_EQ(app.root->size, bytes_on_disk(drive)) << c.below;
    EXPECT_EQ(types_of(*app.lists), types_on_disk(drive)) << c.below;
  }
}

// The largest files can include one whose folder was never loaded, so no node stands for it. Its
// size then has to come off the nearest folder the tree does hold, and off everything above that.
TEST_F(AfterRemoval, AFileOnlyTheListShowedLeavesTheFoldersAboveIt) {
  const struct {
    std::vector<std::string> loads;
    std::string nearest;    // the deepest folder of the tree above the file
    std::string refreshed;  // its folder, when the tree holds it
  } cases[] = {
      {{}, "a", ""},
      {{"a"}, "a/deep", "a/deep"},
  };
  for (const auto& c : cases) {
    // The case before deleted the file, so it is made again and the drive scanned anew before the
    // next one.
    test::make_file(at("a/deep/d.txt"), 20);
    app.start_scan(drive);
    settle();
    for (const std::string& folder : c.loads) load(folder);
    // Both preconditions matter: no node in the tree, yet an entry in the list. With a node
    // present, this would only repeat the test above.
    ASSERT_EQ(node("a/deep/d.txt"), nullptr);
    ASSERT_TRUE(listed_below("a/deep/d.txt"));
    const auto above = sizes_above("a/deep/d.txt");
    // front() is the folder nearest to the file: a while only the drive's children are known,
    // a/deep once a is loaded.
    ASSERT_TRUE(path_equal(above.front().first, at(c.nearest)));
    const std::uint64_t files = app.figures.files;
    // Copied before the removal changes it. The counts are optional, and a folder without them
    // skips the check below; one that has them must keep them, one file lower.
    const std::optional<SubtreeCounts> counted_a = node("a")->counted;

    fs::remove(at("a/deep/d.txt"));
    remove("a/deep/d.txt", {RemovalOutcome::Recycled, ""});

    for (const auto& [folder, size] : above) {
      EXPECT_EQ(find_node(*app.root, folder)->size, size - 20) << c.nearest << " in " << display_text(folder);
    }
    EXPECT_EQ(app.figures.files, files - 1) << c.nearest;
    if (counted_a) {
      ASSERT_TRUE(node("a")->counted.has_value());
      EXPECT_EQ(node("a")->counted->files, counted_a->files - 1) << c.nearest;
    }
    EXPECT_FALSE(listed_below("a/deep/d.txt")) << c.nearest;
    EXPECT_EQ(types_of(*app.lists), types_on_disk(drive)) << c.nearest;
    expect_saved();
    if (c.refreshed.empty()) {
      EXPECT_TRUE(nothing_scanned()) << c.nearest;
    } else {
      EXPECT_TRUE(refreshing(at(c.refreshed))) << c.nearest;
    }
  }
}

TEST_F(AfterRemoval, AFailureRemovesNothingAndScansWhatIsThereAgain) {
  // What is scanned again depends on the tree: a loaded folder that could not be removed is
  // scanned itself (third case), an unloaded one or a file has its parent scanned, and root.txt,
  // right in the drive, sets off no scan. Only Replaced always names the entry itself.
  const struct {
    std::vector<std::string> loads;
    std::string below;
    RemovalOutcome outcome;
    const char* detail;
    std::string refreshed;
    const char* text;
  } cases[] = {
      {{"a"}, "a/x.txt", RemovalOutcome::InUse, "", "a", "Не удалось удалить «x.txt»: файл занят другой программой"},
      {{},
       "a/deep",
       RemovalOutcome::Failed,
       "Ошибка ввода-вывода",
       "a",
       "Не удалось удалить «deep»: Ошибка ввода-вывода"},
      {{"a/deep"}, "a/deep", RemovalOutcome::AccessDenied, "", "a/deep", "Не удалось удалить «deep»: доступ запрещён"},
      // What took the entry's place is shown: the entry itself is scanned again, also right in the drive.
      {{}, "a/deep", RemovalOutcome::Replaced, "", "a/deep", "Не удалось удалить «deep»: заменён другим объектом"},
      {{}, "a", RemovalOutcome::Replaced, "", "a", "Не удалось удалить «a»: заменён другим объектом"},
      {{},
       "root.txt",
       RemovalOutcome::Replaced,
       "",
       "root.txt",
       "Не удалось удалить «root.txt»: заменён другим объектом"},
      {{"a"},
       "a/x.txt",
       RemovalOutcome::PathChanged,
       "",
       "a",
       "Не удалось удалить «x.txt»: папка на пути к нему стала ссылкой или точкой подключения"},
      {{},
       "root.txt",
       RemovalOutcome::NotRecyclable,
       "",
       "",
       "Не удалось удалить «root.txt»: корзина не принимает этот объект"},
  };
  for (const auto& c : cases) {
    for (const std::string& folder : c.loads) load(folder);
    const std::uint64_t size = node(c.below)->size;
    const std::uint64_t root_size = app.root->size;
    // A copy, not a reference, so the comparison below is with the contents from before the
    // failure.
    const DriveLists lists = *app.lists;
    remove(c.below, {c.outcome, c.detail});

    // An ASSERT, because the next line dereferences the node.
    ASSERT_NE(node(c.below), nullptr) << c.below;
    EXPECT_EQ(node(c.below)->size, size) << c.below;
    EXPECT_EQ(app.root->size, root_size) << c.below;
    EXPECT_EQ(*app.lists, lists) << c.below;
    EXPECT_EQ(app.delete_report, c.text);
    if (c.refreshed.empty()) {
      EXPECT_TRUE(nothing_scanned()) << c.below;
    } else {
      EXPECT_TRUE(refreshing(at(c.refreshed))) << c.below;
    }
    // Each refresh has to end before the next case, which checks for its own scan or for none at
    // all.
    settle();
  }
}

}  // namespace
}  // namespace bc
