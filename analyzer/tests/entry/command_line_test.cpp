#include "entry/command_line.hpp"

#include <gtest/gtest.h>

namespace bc {
namespace {

using Args = std::vector<std::u16string>;

std::u16string running_program() { return u"C:\\Apps\\brindlecrest.exe"; }

std::string narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(SplitCommandLine, Table) {
  const struct {
    std::u16string_view line;
    Args args;
  } cases[] = {
      {u"prog", {u"prog"}},
      {u"prog a b", {u"prog", u"a", u"b"}},
      {u"prog   a \t\t b  \t", {u"prog", u"a", u"b"}},  // runs of blanks and tabs count once
      {u"prog\ta\tb", {u"prog", u"a", u"b"}},
      {u"prog \"a b\" c", {u"prog", u"a b", u"c"}},
      {u"prog \"a b\"c d", {u"prog", u"a bc", u"d"}},
      {u"prog a\"b c\"d", {u"prog", u"ab cd"}},
      {u"prog \"\"", {u"prog", u""}},  // an empty argument survives
      {u"prog \"\" x", {u"prog", u"", u"x"}},
      {u"prog a\"\"b", {u"prog", u"ab"}},
      {u"prog \"a\"\"b\"", {u"prog", u"a\"b"}},  // "" inside quotes: literal, stretch goes on
      {u"prog \"a\"\"b c\"", {u"prog", u"a\"b c"}},
      {u"prog \"\"\"", {u"prog", u"\""}},
      {u"prog \"open", {u"prog", u"open"}},          // unterminated quote
      {u"prog a\\b\\\\c", {u"prog", u"a\\b\\\\c"}},  // backslashes without a quote: literal
      {u"prog a\\", {u"prog", u"a\\"}},
      {u"prog a\\\\\"b c\"", {u"prog", u"a\\b c"}},  // 2n backslashes: n, quote opens
      {u"prog a\\\\\\\\\"b\"", {u"prog", u"a\\\\b"}},
      {u"prog a\\\"b", {u"prog", u"a\"b"}},  // 2n+1: n and a literal quote
      {u"prog a\\\\\\\"b", {u"prog", u"a\\\"b"}},
      {u"prog \\\"a\\\"", {u"prog", u"\"a\""}},
      {u"prog \"a \\\" b\"", {u"prog", u"a \" b"}},
      {u"\"C:\\Program Files\\app.exe\" --service", {u"C:\\Program Files\\app.exe", u"--service"}},
      {u"C:\\a\" b\"\\app.exe x", {u"C:\\a b\\app.exe", u"x"}},  // program path: quotes toggle, dropped
      {u"C:\\dir\\\"x y\" z", {u"C:\\dir\\x y", u"z"}},          // program path: backslashes literal
      {u"\"C:\\dir\\\" z", {u"C:\\dir\\", u"z"}},                // program path: \" is no escape
      {u"\"a\"\"b\" c", {u"ab", u"c"}},
      {u" x", {u"", u"x"}},  // program path ends at the first blank
      {u"prog \x043F\x0430\x043F\x043A\x0430 \xD800", {u"prog", u"\x043F\x0430\x043F\x043A\x0430", u"\xD800"}},
      {u"", {u"C:\\Apps\\brindlecrest.exe"}},  // empty line: the running program
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split_command_line(c.line, running_program), c.args) << narrow(c.line);
  }
}

TEST(SplitCommandLine, RunningProgramAskedForOnlyWhenTheLineIsEmpty) {
  int asked = 0;
  const auto counted = [&] {
    ++asked;
    return std::u16string(u"x.exe");
  };
  split_command_line(u"prog a", counted);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(split_command_line(u"", counted), Args{u"x.exe"});
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace bc
