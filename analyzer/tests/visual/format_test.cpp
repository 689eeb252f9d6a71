/*
 * Pins the exact text of sizes and percentages at unit boundaries and rounding ties, then repeats
 * two of those values under a decimal-comma locale to prove the point stays.
 */
#include "visual/format.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace bc {
namespace {

TEST(FormatSize, Table) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  };
  // The unit is settled before rounding, so 1048575 stays in КБ as 1024; the decimal goes once the
  // unrounded value reaches 100: 102349 / 1024 is 99.95, hence 100.0.
  const Case cases[] = {
      {0, "0 Б"},
      {1, "1 Б"},
      {1023, "1023 Б"},
      {1024, "1.0 КБ"},
      {1280, "1.2 КБ"},  // exactly 1.25: tie to even
      {1536, "1.5 КБ"},
      {1792, "1.8 КБ"},  // exactly 1.75: tie to even
      {102349, "100.0 КБ"},
      {102400, "100 КБ"},
      {1048575, "1024 КБ"},
      {1048576, "1.0 МБ"},
      {1073741824, "1.0 ГБ"},
      {1099511627776ull, "1.0 ТБ"},
      {2251799813685248ull, "2048 ТБ"},
      {std::numeric_limits<std::uint64_t>::max(), "16777216 ТБ"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_size(c.bytes), c.text) << c.bytes;
}

TEST(FormatPercent, OneDecimalTiesToEven) {
  struct Case {
    float value;
    const char* text;
  };
  // 12.25 and 12.75 are exact in binary, so they are true ties.
  const Case cases[] = {
      {0.0f, "0.0%"},   {12.25f, "12.2%"},     {12.75f, "12.8%"},  {100.0f, "100.0%"},
      {50.0f, "50.0%"}, {33.333332f, "33.3%"}, {99.96f, "100.0%"}, {0.04f, "0.0%"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_percent(c.value), c.text) << c.value;
}

TEST(FormatSize, IgnoresTheLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the returned string.
  const std::string saved = previous ? previous : "C";
  bool switched = false;
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "Russian_Russia.1251", "German_Germany.1252"}) {
    if (std::setlocale(LC_ALL, name)) {
      switched = true;
      break;
    }
  }
  if (!switched) GTEST_SKIP() << "no locale with a decimal comma installed";
  // Both texts are taken before the process-wide locale is restored, and checked after.
  const std::string size = format_size(1536);
  const std::string percent = format_percent(12.25f);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(size, "1.5 КБ");
  EXPECT_EQ(percent, "12.2%");
}

}  // namespace
}  // namespace bc
