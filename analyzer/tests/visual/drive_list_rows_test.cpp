#include "visual/drive_list_rows.hpp"

#include <gtest/gtest.h>

#include <string>

#include "visual/rows.hpp"

namespace bc {
namespace {

struct TypeRowCase {
  float row_width;
  float scale;
};

// The bar takes its share of the row before the name takes all it could: half of
// what the two share, until the name is as wide as it ever gets. Rows from the
// window's least width at 1x and 1.5x to a wide one.
TEST(TypeRowLayout, BarTakesItsShareBeforeTheName) {
  const TypeRowCase cases[] = {{410, 1.0f}, {615, 1.5f}, {520, 1.0f}, {1200, 1.0f}, {2400, 2.0f}};
  for (const TypeRowCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.row_width) + " at " + std::to_string(c.scale));
    const float spacing = 8.0f * c.scale;
    const TypeRowLayout row = type_row_layout(c.row_width, spacing, c.scale);
    const float widest_name = TYPE_NAME_WIDTH * c.scale;
    if (row.name_width < widest_name) {
      EXPECT_GE(row.bar_width, row.name_width);
    } else {
      EXPECT_FLOAT_EQ(row.name_width, widest_name);
    }
    EXPECT_GE(row.bar_width, LIST_MIN_BAR_WIDTH * c.scale);
    // In order, and the share's room ends at the row's end.
    EXPECT_LE(row.name_x + row.name_width + spacing, row.files_x + 0.01f);
    EXPECT_LT(row.files_x, row.bar_x);
    EXPECT_LE(row.bar_x + row.bar_width + spacing, row.size_x + 0.01f);
    EXPECT_NEAR(row.percent_x + TYPE_PERCENT_ROOM * c.scale, c.row_width, 0.01f);
  }
}

// The least a type row can do: the bar at its minimum, the name gone.
TEST(TypeRowLayout, NarrowRowKeepsTheBarsMinimum) {
  const TypeRowLayout row = type_row_layout(200.0f, 8.0f);
  EXPECT_FLOAT_EQ(row.name_width, 0.0f);
  EXPECT_FLOAT_EQ(row.bar_width, LIST_MIN_BAR_WIDTH);
}

// The name has its 220 points first; past twice that, name and folder share what
// is left evenly, so a long name is not cut while the folder's column stands empty.
TEST(FileRowLayout, NameAndFolderShareAWideRow) {
  struct Case {
    float row_width;
    float scale;
    float name;
    float folder;
  };
  const Case cases[] = {
      {300, 1.0f, 18, 0},  // 300 - 40 - 120 - 90 - 32: all to the name
      {700, 1.0f, 220, 198},  {600, 1.0f, 220, 98},   {900, 1.0f, 309, 309},
      {1600, 1.0f, 659, 659}, {2400, 2.0f, 918, 918},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row_width) + " at " + std::to_string(c.scale));
    const float spacing = 8.0f * c.scale;
    const FileRowLayout row = file_row_layout(c.row_width, spacing, c.scale);
    EXPECT_FLOAT_EQ(row.name_width, c.name);
    EXPECT_FLOAT_EQ(row.folder_width, c.folder);
    EXPECT_FLOAT_EQ(row.folder_x, row.name_x + row.name_width + spacing);
    EXPECT_FLOAT_EQ(row.size_x + LIST_SIZE_ROOM * c.scale, c.row_width);
  }
}

TEST(TypeFilesText, SaysHowManyOfTheTypeAreAmongTheLargest) {
  struct Case {
    const char* type;
    std::size_t shown;
    std::uint64_t of_type;
    std::size_t held;
    const char* text;
  };
  const Case cases[] = {
      {"iso", 20, 64, 1000, "Файлы .iso: 20 из 64 — среди 1000 самых больших"},
      {"iso", 64, 64, 1000, "Файлы .iso: 64 из 64 — среди 1000 самых больших"},
      {"log", 0, 5000, 1000, "Файлы .log: 0 из 5000 — среди 1000 самых больших"},
      {"mkv", 1, 1, 1, "Файлы .mkv: 1 из 1 — среди 1 самого большого"},
      {"mkv", 2, 7, 21, "Файлы .mkv: 2 из 7 — среди 21 самого большого"},
      {"mkv", 2, 7, 23, "Файлы .mkv: 2 из 7 — среди 23 самых больших"},
      {"(без расширения)", 3, 9, 500, "Файлы (без расширения): 3 из 9 — среди 500 самых больших"},
      // A type's count behind the list (the list read from a later scan): never fewer than shown.
      {"iso", 5, 2, 1000, "Файлы .iso: 5 из 5 — среди 1000 самых больших"},
  };
  for (const Case& c : cases) EXPECT_EQ(type_files_text(c.type, c.shown, c.of_type, c.held), c.text);
}

}  // namespace
}  // namespace bc
