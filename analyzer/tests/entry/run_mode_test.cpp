/*
 * Checks which command lines select service mode and which leave the program in window mode.
 * Windows lines pass through split_command_line first, so the choice is made on arguments whose
 * quotes are already gone; POSIX arguments are handed over as they are. In both forms the switch
 * must match exactly, in case and length, and may stand anywhere after the first argument.
 */
#include "entry/run_mode.hpp"

#include <gtest/gtest.h>

#include "entry/command_line.hpp"

namespace bc {
namespace {

// An empty line makes the splitter ask the callback, so the choice then sees the single argument
// prog.exe and gives the window.
RunMode mode_of(std::u16string_view line) {
  const std::vector<std::u16string> args = split_command_line(line, [] { return std::u16string(u"prog.exe"); });
  return choose_run_mode(args);
}

TEST(ChooseRunMode, FromWindowsCommandLines) {
  const struct {
    std::u16string_view line;
    RunMode mode;
  } cases[] = {
      {u"", RunMode::Window},
      {u"prog", RunMode::Window},
      {u"prog --service", RunMode::Service},
      {u"prog a --service", RunMode::Service},
      {u"prog --service b c", RunMode::Service},
      {u"prog x --service --service", RunMode::Service},
      {u"prog \"--service\"", RunMode::Service},  // the quotes are removed by the split
      {u"prog --ser\"\"vice", RunMode::Service},
      {u"prog \"--service \"", RunMode::Window},  // quoted with a trailing blank
      {u"prog \" --service\"", RunMode::Window},
      {u"prog --Service", RunMode::Window},
      {u"prog --SERVICE", RunMode::Window},
      {u"prog --service=1", RunMode::Window},
      {u"prog -service", RunMode::Window},
      {u"prog ---service", RunMode::Window},
      {u"prog --servic", RunMode::Window},
      {u"prog /service", RunMode::Window},
      {u"--service", RunMode::Window},  // the program path never counts
      {u"\"--service\" x", RunMode::Window},
      {u"prog --service\xD800", RunMode::Window},  // not valid text
      {u"prog \xDC00--service", RunMode::Window},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mode_of(c.line), c.mode) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(ChooseRunMode, FromPosixArgv) {
  using Argv = std::vector<std::string>;
  // An argv without even a program name must be accepted too; there is no first element to pass
  // over.
  EXPECT_EQ(choose_run_mode(Argv{}), RunMode::Window);
  EXPECT_EQ(choose_run_mode(Argv{"prog"}), RunMode::Window);
  EXPECT_EQ(choose_run_mode(Argv{"prog", "--service"}), RunMode::Service);
  EXPECT_EQ(choose_run_mode(Argv{"prog", "x", "--service", "y"}), RunMode::Service);
  EXPECT_EQ(choose_run_mode(Argv{"--service"}), RunMode::Window);
  EXPECT_EQ(choose_run_mode(Argv{"prog", "--service "}), RunMode::Window);
  // The explicit length 10 keeps the NUL after the nine characters of the switch. Built from the
  // bare literal, the string would end at the NUL and equal the switch, and the case would test
  // nothing.
  EXPECT_EQ(choose_run_mode(Argv{"prog", std::string("--service\0", 10)}), RunMode::Window);
  // The byte 0xFF occurs nowhere in valid UTF-8; the argument must neither match nor be cut back
  // to the part that does.
  EXPECT_EQ(choose_run_mode(Argv{"prog", "--service\xFF"}), RunMode::Window);
}

}  // namespace
}  // namespace bc
