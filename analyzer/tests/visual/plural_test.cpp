/*
 * Checks which Russian noun form goes with a count, first as the bare form from russian_plural
 * over the whole u64 range, then as the finished text that counted builds from number and noun.
 */
#include "visual/plural.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace bc {
namespace {

// The last two digits decide: 11 to 14 give Many. Otherwise a last digit of 1 gives One, 2 to 4
// give Few and the rest give Many, so 111 is Many while 121 is One.
TEST(RussianPlural, Table) {
  struct Case {
    std::uint64_t count;
    PluralForm form;
  };
  const Case cases[] = {
      {0, PluralForm::Many},
      {1, PluralForm::One},
      {2, PluralForm::Few},
      {4, PluralForm::Few},
      {5, PluralForm::Many},
      {10, PluralForm::Many},
      {11, PluralForm::Many},  // 11–14 take the many form whatever their last digit
      {12, PluralForm::Many},
      {14, PluralForm::Many},
      {15, PluralForm::Many},
      {20, PluralForm::Many},
      {21, PluralForm::One},
      {22, PluralForm::Few},
      {24, PluralForm::Few},
      {25, PluralForm::Many},
      {100, PluralForm::Many},
      {101, PluralForm::One},
      {102, PluralForm::Few},
      {111, PluralForm::Many},
      {112, PluralForm::Many},
      {114, PluralForm::Many},
      {121, PluralForm::One},
      {1011, PluralForm::Many},
      {124331, PluralForm::One},
      {412315, PluralForm::Many},
      {std::numeric_limits<std::uint64_t>::max(), PluralForm::Many},      // …615
      {std::numeric_limits<std::uint64_t>::max() - 13, PluralForm::Few},  // …602
  };
  for (const Case& c : cases) EXPECT_EQ(russian_plural(c.count), c.form) << c.count;
}

TEST(RussianPlural, CountedNouns) {
  // The forms stand in the order One, Few, Many, as the expected texts for 21, 44 and 0 show.
  constexpr NounForms FOLDER{"папка", "папки", "папок"};
  struct Case {
    std::uint64_t count;
    const NounForms& noun;
    const char* text;
  };
  const Case cases[] = {
      {1, FILE_NOUN, "1 файл"},           {3, FILE_NOUN, "3 файла"},  {11, FILE_NOUN, "11 файлов"},
      {124331, FILE_NOUN, "124331 файл"}, {0, FOLDER, "0 папок"},     {21, FOLDER, "21 папка"},
      {44, FOLDER, "44 папки"},           {113, FOLDER, "113 папок"},
  };
  for (const Case& c : cases) EXPECT_EQ(counted(c.count, c.noun), c.text);
}

}  // namespace
}  // namespace bc
