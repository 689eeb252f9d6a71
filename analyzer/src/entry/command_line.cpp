/*
 * Walks the line once with a single index: first the program path, where a quote only switches
 * quoting, then each argument under the fuller quote and backslash rules.
 */
#include "entry/command_line.hpp"

namespace bc {
namespace {

bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::vector<std::u16string> split_command_line(std::u16string_view line,
                                               const std::function<std::u16string()>& running_program) {
  if (line.empty()) return {running_program()};

  std::vector<std::u16string> args;
  std::size_t i = 0;

  std::u16string program;
  bool quoted = false;
  for (; i < line.size() && (quoted || !is_blank(line[i])); ++i) {
    if (line[i] == u'"') {
      quoted = !quoted;
    } else {
      program += line[i];
    }
  }
  // Pushed even when empty, as for a line that starts with a blank, so the first element is always
  // the program's place.
  args.push_back(std::move(program));

  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size()) break;

    std::u16string arg;
    quoted = false;
    while (i < line.size() && (quoted || !is_blank(line[i]))) {
      if (line[i] == u'\\') {
        std::size_t run = 0;
        while (i < line.size() && line[i] == u'\\') {
          ++run;
          ++i;
        }
        // Backslashes escape only before a quote: three of them and a quote give one backslash (3
        // / 2) and a literal quote.
        if (i < line.size() && line[i] == u'"') {
          arg.append(run / 2, u'\\');
          if (run % 2 == 1) {
            arg += u'"';
            ++i;
          }
          // With an even run the quote is handled below as an ordinary quote.
        } else {
          arg.append(run, u'\\');
        }
        continue;
      }
      if (line[i] == u'"') {
        // Inside quotes a doubled quote stands for one literal quote, and quoting stays on.
        if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
          arg += u'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
        continue;
      }
      arg += line[i++];
    }
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace bc
