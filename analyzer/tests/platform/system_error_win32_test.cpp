// The failure line's reason: the system's text and code, never "success"; ours in Russian, as the status line.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/system_error.hpp"

namespace bc::platform {
namespace {

TEST(SystemErrorText, NamesTheReasonAndTheCode) {
  const struct {
    unsigned long code;
    const char* says;  // part of the text, as Wine and Windows word it
  } rows[] = {
      {ERROR_ACCESS_DENIED, "denied"},
      {ERROR_NOT_ENOUGH_MEMORY, "memory"},
      {ERROR_SUCCESS, "не назвала причину"},
      {0x20000000, "нет описания"},  // an application's own code: the system has no text for it
  };
  for (const auto& row : rows) {
    const std::string text = system_error_text(row.code);
    EXPECT_NE(text.find(row.says), std::string::npos) << text;
    const std::string number = "(ошибка " + std::to_string(row.code) + ")";
    EXPECT_TRUE(text.ends_with(" " + number)) << text;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("uccess"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace bc::platform
