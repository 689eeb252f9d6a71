#include "app/disk_line.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/app.hpp"
#include "app/decimal.hpp"

namespace bc {
namespace {

constexpr std::uint64_t GIB = 1024ull * 1024 * 1024;
constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();

struct SuffixCase {
  std::uint64_t part;
  std::uint64_t whole;
  const char* text;
};

TEST(PercentSuffix, Table) {
  const SuffixCase cases[] = {
      {120, 500, " · 24.0%"},
      {380, 500, " · 76.0%"},
      {0, 0, ""},  // no figures: no percentage at all
      {5, 0, ""},
      {0, 500, " · 0.0%"},
      {500, 500, " · 100.0%"},
      {1, 3, " · 33.3%"},
      {2, 3, " · 66.7%"},
      {1, 8, " · 12.5%"},    // 12.5 exactly: no rounding involved
      {1, 1600, " · 0.1%"},  // 0.0625 rounds up to 0.1
      {1, 2000, " · 0.1%"},  // 0.05 is a little above a tie in binary
      {1, MAX, " · 0.0%"},
      {MAX, MAX, " · 100.0%"},
      {600, 500, " · 120.0%"},  // not clamped: the caller keeps part within whole
  };
  for (const SuffixCase& c : cases) {
    EXPECT_EQ(percent_suffix(c.part, c.whole), c.text) << c.part << " / " << c.whole;
  }
}

TEST(OneDecimal, RoundsToNearestTenthWithFullStop) {
  EXPECT_EQ(one_decimal(83.456), "83.5");
  EXPECT_EQ(one_decimal(1.24), "1.2");
  EXPECT_EQ(one_decimal(0.0), "0.0");
  EXPECT_EQ(one_decimal(0.25), "0.2");  // an exact tie goes to the even digit
  EXPECT_EQ(one_decimal(0.75), "0.8");
  EXPECT_EQ(one_decimal(1234567.0), "1234567.0");  // no grouping
  EXPECT_EQ(one_decimal(1e20), "100000000000000000000.0");
}

TEST(DiskLine, WithFigures) {
  const Path drive = path_from_utf8("/");
  const DiskLine line = disk_line(drive, 500 * GIB, 380 * GIB);
  EXPECT_EQ(line.drive, "Диск " + drive_label(drive));
  EXPECT_EQ(line.total, "Всего: 500 ГБ");
  EXPECT_EQ(line.used, "Занято: 120 ГБ · 24.0%");
  EXPECT_EQ(line.free, "Свободно: 380 ГБ · 76.0%");
}

// Before a result's figures, dashes; the used space a running scan's job found
// shows at once, without a share of a total nobody knows yet.
TEST(DiskLine, WithoutFigures) {
  struct Case {
    std::uint64_t scan_used;
    const char* used;
  };
  const Case cases[] = {{0, "Занято: —"}, {120 * GIB, "Занято: 120 ГБ"}};
  for (const Case& c : cases) {
    const DiskLine line = disk_line(path_from_utf8("/"), 0, 0, c.scan_used);
    EXPECT_EQ(line.total, "Всего: —");
    EXPECT_EQ(line.used, c.used);
    EXPECT_EQ(line.free, "Свободно: —");
  }
  // A result's figures win over what the job found while it ran.
  EXPECT_EQ(disk_line(path_from_utf8("/"), 500 * GIB, 380 * GIB, 7).used, "Занято: 120 ГБ · 24.0%");
}

TEST(DiskLine, FreeAboveTotalCountsAsNothingUsed) {
  const DiskLine line = disk_line(path_from_utf8("/"), 100, 150);
  EXPECT_EQ(line.used, "Занято: 0 Б · 0.0%");
  EXPECT_EQ(line.free, "Свободно: 150 Б · 150.0%");
}

}  // namespace
}  // namespace bc
