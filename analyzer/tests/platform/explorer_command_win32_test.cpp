// The command line Explorer gets: the entry's own name, whatever the window shows for it.
#include <gtest/gtest.h>

#include "platform/win32/explorer_command.hpp"

namespace bc::platform {
namespace {

TEST(ExplorerCommandLine, HandsOverTheNativeName) {
  const struct {
    std::wstring path;
    std::wstring command_line;
  } rows[] = {
      {L"C:\\Windows", L"explorer /select,C:\\Windows"},
      {L"C:\\Program Files\\a.txt", L"explorer \"/select,C:\\Program Files\\a.txt\""},
      // Legal in Windows names, shown as U+2421.
      {L"C:\\x\x7F.txt", L"explorer /select,C:\\x\x7F.txt"},
      // Written by POSIX tools onto NTFS, shown as U+2401, U+241F, U+240A.
      {L"D:\\a\x01\\b\x1F c", L"explorer \"/select,D:\\a\x01\\b\x1F c\""},
      {L"D:\\line\nbreak", L"explorer /select,D:\\line\nbreak"},
      // Not text at all, shown as U+FFFD.
      {std::wstring(L"D:\\lone") + wchar_t(0xD800), std::wstring(L"explorer /select,D:\\lone") + wchar_t(0xD800)},
  };
  for (const auto& row : rows) EXPECT_EQ(explorer_command_line(Path(row.path)), row.command_line);
}

}  // namespace
}  // namespace bc::platform
