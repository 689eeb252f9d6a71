// What the program quotes for Explorer must split back into the same argument.
#include <gtest/gtest.h>

#include "entry/command_line.hpp"
#include "platform/argument_quote.hpp"

namespace bc {
namespace {

// The "explorer " prefix takes the place of the program path, which the splitter reads by other
// rules (backslashes stay literal there), so the quoted text is parsed as an ordinary argument.
// The line is never empty, so the callback's result is not used.
std::vector<std::u16string> split_after_program(std::u16string_view quoted) {
  return split_command_line(u"explorer " + std::u16string(quoted), [] { return std::u16string(); });
}

TEST(QuoteRoundTrip, ExplorerArguments) {
  const std::u16string_view args[] = {
      u"/select,C:\\Windows",
      u"/select,C:\\Program Files\\Common Files",
      u"/select,C:\\Program Files\\",
      u"/select,C:\\x\\\\",
      u"/select,\\\\server\\share\\a b",
      u"/select,C:\\\x041C\x043E\x0438 \x0434\x043E\x043A\x0443\x043C\x0435\x043D\x0442\x044B\\\xD83D\xDCC1",
      u"/select,C:\\\xFFFD\\a\tb",
      u"/select,C:\\say \"hi\"\\",
      u"/select,C:\\a\\\"b",
      u"",
      u"\"",
      u"\\",
      u"\\\"",
      u" ",
  };
  for (std::u16string_view arg : args) {
    const std::u16string quoted = platform::quote_windows_argument(arg);
    EXPECT_EQ(split_after_program(quoted), (std::vector<std::u16string>{u"explorer", std::u16string(arg)}))
        << std::string(quoted.begin(), quoted.end());
  }
}

// Every argument of up to six units over the characters that matter to the rules.
TEST(QuoteRoundTrip, AllShortArgumentsOverTheSpecialCharacters) {
  // Five characters, so the levels hold 1, 5, 25 and so on up to 15625 arguments, 19531 in all;
  // each level is the previous one with every character appended.
  const std::u16string_view alphabet = u"a \t\\\"";
  std::vector<std::u16string> level = {u""};
  for (int length = 0; length <= 6; ++length) {
    std::vector<std::u16string> next;
    for (const std::u16string& arg : level) {
      const std::u16string quoted = platform::quote_windows_argument(arg);
      const std::vector<std::u16string> split = split_after_program(quoted);
      // Checked before split[1] is read; an unprotected blank would show up here as a third
      // argument.
      ASSERT_EQ(split.size(), 2u) << std::string(quoted.begin(), quoted.end());
      ASSERT_EQ(split[1], arg) << std::string(quoted.begin(), quoted.end());
      for (char16_t c : alphabet) next.push_back(arg + c);
    }
    level = std::move(next);
  }
}

}  // namespace
}  // namespace bc
