#include "scan/shared_largest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace bc {
namespace {

// Folders below a root, each under one made before it or under the root, with
// names that begin others, sort before the separator ("d-") or hold bytes past
// ASCII, so that equal sizes rank by their whole paths' text.
const char* const NAMES[] = {"d", "d1", "d12", "d-", "D", "d\xc3\xa9"};
struct Folders {
  std::vector<FolderRef> refs;  // null: the root
  std::vector<Path> paths;      // the same, as the test joins them
};
Folders made_folders(std::mt19937& random) {
  Folders f;
  f.refs.push_back(nullptr);
  f.paths.emplace_back();
  for (int i = 0; i < 60; ++i) {
    const std::size_t parent = random() % f.refs.size();
    const NativeString name = path_from_utf8(NAMES[random() % std::size(NAMES)]).native();
    f.refs.push_back(folder_below(f.refs[parent], name));
    f.paths.push_back(f.paths[parent].empty() ? Path(name) : f.paths[parent] / name);
  }
  return f;
}

TEST(SharedLargest, WorkersOfferingAtOnceLeaveWhatOneListOfEverythingKeeps) {
  std::mt19937 random(3);
  const Folders folders = made_folders(random);
  struct Offer {
    std::size_t folder;
    NativeString name;
    std::uint64_t size;
  };
  std::vector<Offer> offers;
  std::vector<LargeFile> all;
  for (int i = 0; i < 3000; ++i) {
    const std::size_t folder = random() % folders.refs.size();
    const NativeString name = path_from_utf8(i % 3 ? NAMES[i % std::size(NAMES)] : "d1-x").native();
    const std::uint64_t size = random() % 40;  // many ties
    offers.push_back({folder, name, size});
    const Path path = folders.paths[folder].empty() ? Path(name) : folders.paths[folder] / name;
    all.push_back(LargeFile{path, size});
  }
  std::sort(all.begin(), all.end(), ranks_before);

  for (const std::size_t capacity : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{5000}}) {
    SharedLargest shared(capacity);
    std::vector<std::thread> workers;
    for (std::size_t w = 0; w < 4; ++w) {
      workers.emplace_back([&, w] {
        for (std::size_t i = w; i < offers.size(); i += 4) {
          const Offer& o = offers[i];
          if (shared.may_enter(o.size)) shared.offer(o.size, folders.refs[o.folder], o.name);
        }
      });
    }
    for (std::thread& t : workers) t.join();
    LargestFiles files(capacity);
    shared.move_to(files);
    const std::vector<LargeFile> want(all.begin(),
                                      all.begin() + static_cast<std::ptrdiff_t>(std::min(capacity, all.size())));
    EXPECT_EQ(files.take_sorted(), want) << "capacity " << capacity;
  }
}

}  // namespace
}  // namespace bc
