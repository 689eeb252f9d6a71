// The Windows command-line splitter on any line, and the round trip with the
// program's own quoting: quote each argument, join, split, get them back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "entry/command_line.hpp"
#include "fuzz_check.hpp"
#include "platform/argument_quote.hpp"

namespace {

using namespace bc;

using fuzz::check;

// Mostly the units the rules care about, sometimes any UTF-16 unit at all.
std::u16string consume_argument(FuzzedDataProvider& in) {
  static constexpr char16_t SPECIAL[] = {u' ', u'\t', u'\\', u'"', u'a', u'/', u'\0'};
  std::u16string arg;
  const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(0, 24);
  for (std::size_t i = 0; i < length && in.remaining_bytes() > 0; ++i) {
    const auto pick = in.ConsumeIntegral<std::uint8_t>();
    arg += pick < 224 ? SPECIAL[pick % std::size(SPECIAL)] : in.ConsumeIntegral<char16_t>();
  }
  return arg;
}

std::vector<std::u16string> split(const std::u16string& line) {
  return split_command_line(line, [] { return std::u16string(u"running.exe"); });
}

// program_text as it stands on the line, then each argument quoted.
std::u16string joined(std::u16string program_text, const std::vector<std::u16string>& args) {
  for (const std::u16string& arg : args) program_text += u' ' + platform::quote_windows_argument(arg);
  return program_text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);

  // Any line splits, and what it splits into quotes and splits back the same.
  std::u16string line(size / 2, u'\0');
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const std::vector<std::u16string> first = split(line);
  check(!first.empty(), "a line gives the program at least");
  const std::vector<std::u16string> rest(first.begin() + 1, first.end());
  std::vector<std::u16string> again = split(joined(u"p.exe", rest));
  check(again.front() == u"p.exe", "the program path reads back");
  again.erase(again.begin());
  check(again == rest, "split, quote and split again gives the same arguments");

  // Arguments made up here, quoted and split back.
  std::vector<std::u16string> args;
  const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, 8);
  for (std::size_t i = 0; i < count; ++i) args.push_back(consume_argument(in));
  std::vector<std::u16string> back = split(joined(u"\"C:\\Program Files\\x.exe\"", args));
  check(!back.empty() && back.front() == u"C:\\Program Files\\x.exe", "a quoted program path reads back");
  back.erase(back.begin());
  check(back == args, "quoted arguments split back into themselves");
  return 0;
}
