// The font folder as Windows lays it out: the faces it uses per script first.
#include "platform/font_files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace bc {
namespace {

// Extensions match in any case, so zz.TTC stays. Left out are readme.txt, a.fon, the file named
// just "ttf", which has no extension, and folder.ttf, which is a directory. Segoe UI and msyh lead
// although arial comes before them by name.
TEST(FontFolder, FontsWindowsUsesComeFirstThenTheRestByName) {
  test::TempDir folder;
  for (const char* name : {"zz.TTC", "arial.ttf", "b.otf", "SegoeUI.ttf", "msyh.ttc", "readme.txt", "ttf", "a.fon"}) {
    test::make_file(folder.path() / name, 16);
  }
  std::filesystem::create_directories(folder.path() / "folder.ttf");

  std::vector<std::string> names;
  for (const platform::FontFile& file : platform::font_folder_files(folder.path())) {
    names.push_back(display_text(file.path.filename()));
    EXPECT_FALSE(file.face.has_value()) << "any face of a collection may do";
  }
  EXPECT_EQ(names, (std::vector<std::string>{"SegoeUI.ttf", "msyh.ttc", "arial.ttf", "b.otf", "zz.TTC"}));
}

// A folder that cannot be listed gives an empty list, not an exception.
TEST(FontFolder, AMissingFolderHasNoFonts) {
  test::TempDir folder;
  EXPECT_TRUE(platform::font_folder_files(folder.path() / "absent").empty());
}

}  // namespace
}  // namespace bc
