/*
 * Turns paths into file URIs byte by byte: letters, digits, "-", "_", ".", "~" and "/" pass
 * through, and other bytes become "%" with two upper-case hex digits, so the two UTF-8 bytes D0 B4
 * give "%D0%B4".
 */
#include "platform/file_uri.hpp"

#include <gtest/gtest.h>

namespace bc::platform {
namespace {

TEST(FileUri, PercentEncodesAllButUnreservedAndSlash) {
  const struct {
    std::string_view path;
    std::string_view uri;
  } cases[] = {
      {"/", "file:///"},
      {"/home/user/a-b_c.d~e", "file:///home/user/a-b_c.d~e"},
      {"/home/a b", "file:///home/a%20b"},
      {"/x/a,b", "file:///x/a%2Cb"},  // dbus-send would split array items on the comma
      {"/x/100%", "file:///x/100%25"},
      {"/x/#?&;'\"\\", "file:///x/%23%3F%26%3B%27%22%5C"},
      {"/x/\xD0\xB4", "file:///x/%D0%B4"},
      {std::string_view("/x/\xFF\x01\n", 6), "file:///x/%FF%01%0A"},
  };
  for (const auto& c : cases) EXPECT_EQ(file_uri(c.path), c.uri) << c.path;
}

}  // namespace
}  // namespace bc::platform
