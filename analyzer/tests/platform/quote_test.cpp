#include <gtest/gtest.h>

#include "platform/argument_quote.hpp"

namespace bc::platform {
namespace {

TEST(QuoteWindowsArgument, Table) {
  const struct {
    std::u16string_view arg;
    std::u16string_view quoted;
  } cases[] = {
      {u"abc", u"abc"},
      {u"", u"\"\""},
      {u"a b", u"\"a b\""},
      {u"a\tb", u"\"a\tb\""},
      {u"C:\\dir\\file", u"C:\\dir\\file"},  // backslashes alone stay as they are
      {u"\\", u"\\"},
      {u"a\"b", u"a\\\"b"},        // a quote without blanks: escaped, not enclosed
      {u"a\\\"b", u"a\\\\\\\"b"},  // backslash before a quote doubled, plus one
      {u"a\\\\\"b", u"a\\\\\\\\\\\"b"},
      {u"a\"b\\", u"a\\\"b\\"},                                // not enclosed: trailing backslash stays single
      {u"C:\\Program Files\\", u"\"C:\\Program Files\\\\\""},  // enclosed: trailing backslash doubled
      {u"a b\\\\", u"\"a b\\\\\\\\\""},
      {u"a \\b", u"\"a \\b\""},  // inner backslashes stay
      {u"a \"b\"", u"\"a \\\"b\\\"\""},
      {u"/select,C:\\Program Files\\x.txt", u"\"/select,C:\\Program Files\\x.txt\""},
      {u"/select,C:\\Windows", u"/select,C:\\Windows"},
      {u"\x041F\x0430\x043F\x043A\x0430 1", u"\"\x041F\x0430\x043F\x043A\x0430 1\""},
      {u"a\nb", u"a\nb"},  // only blank and tab separate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quote_windows_argument(c.arg), c.quoted) << std::string(c.arg.begin(), c.arg.end());
  }
}

}  // namespace
}  // namespace bc::platform
