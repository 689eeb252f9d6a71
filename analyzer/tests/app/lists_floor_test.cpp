// The drive's largest files after folders are scanned again: only files known to
// be among the drive's largest ever enter, however many left the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/folder_lists.hpp"

namespace bc {
namespace {

const Path DRIVE = Path::preferred_separator == '\\' ? Path(L"C:\\") : Path("/c");

// A full list from a whole-drive scan: files of 2000 bytes and more, all below "big".
DriveLists full_lists() {
  DriveLists lists;
  for (std::size_t i = 0; i < LARGEST_FILES; ++i) {
    lists.largest.push_back(LargeFile{Path("big") / ("f" + std::to_string(i)), 2000 + (LARGEST_FILES - i)});
  }
  lists.floor = floor_of(lists.largest);
  return lists;
}

// A scan of DRIVE/name that found these files, relative to it.
ScanResult folder_scan(const std::string& name, std::vector<LargeFile> files) {
  ScanResult result;
  result.root = DRIVE / name;
  result.root_found = RootFound::Folder;
  result.lists.largest = std::move(files);
  return result;
}

TEST(ListsFloor, AFullScanSetsItsFloorAndRefreshesAddOnlyFilesAtOrAboveIt) {
  DriveLists lists = full_lists();
  EXPECT_EQ(lists.floor, 2001u);
  std::vector<FolderTypes> baselines;
  // Files leave the list (removed, or gone at a refresh): it holds fewer than it may.
  lists.largest.resize(900);
  refresh_folder_lists(lists, baselines, DRIVE,
                       folder_scan("small", {{Path("a.bin"), 2001}, {Path("b.bin"), 2000}, {Path("c.bin"), 50}}));
  ASSERT_EQ(lists.largest.size(), 901u);
  EXPECT_EQ(std::count_if(lists.largest.begin(), lists.largest.end(),
                          [](const LargeFile& f) { return Path(f.path) == Path("small") / "a.bin"; }),
            1);
  EXPECT_TRUE(std::all_of(lists.largest.begin(), lists.largest.end(),
                          [&](const LargeFile& f) { return f.size >= lists.floor; }));
}

TEST(ListsFloor, AListThatHeldEveryFileTakesEveryFile) {
  DriveLists lists;
  lists.largest = {{Path("x/one.txt"), 10}};
  lists.floor = floor_of(lists.largest);
  EXPECT_EQ(lists.floor, 0u);
  std::vector<FolderTypes> baselines;
  refresh_folder_lists(lists, baselines, DRIVE, folder_scan("y", {{Path("tiny"), 1}}));
  EXPECT_EQ(lists.largest.size(), 2u);
}

TEST(ListsFloor, AScanOfTheWholeDriveSetsANewFloor) {
  DriveLists lists = full_lists();
  std::vector<FolderTypes> baselines;
  ScanResult whole;
  whole.root = DRIVE;
  whole.root_found = RootFound::Folder;
  whole.lists.largest = {{Path("only"), 5}};
  refresh_folder_lists(lists, baselines, DRIVE, whole);
  EXPECT_EQ(lists.floor, 0u);
  EXPECT_EQ(lists.largest.size(), 1u);
}

}  // namespace
}  // namespace bc
