#include "platform/argument_quote.hpp"

namespace bc::platform {

std::u16string quote_windows_argument(std::u16string_view arg) {
  const bool enclose = arg.empty() || arg.find_first_of(u" \t") != std::u16string_view::npos;
  if (!enclose && arg.find(u'"') == std::u16string_view::npos) return std::u16string(arg);

  std::u16string out;
  out.reserve(arg.size() + 8);
  if (enclose) out += u'"';
  std::size_t backslashes = 0;
  for (char16_t c : arg) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    if (c == u'"') {
      // 2n+1 backslashes before a quote read back as n backslashes and a literal quote.
      out.append(backslashes * 2 + 1, u'\\');
    } else {
      out.append(backslashes, u'\\');
    }
    backslashes = 0;
    out += c;
  }
  // Trailing backslashes stay literal unless the closing quote follows them.
  out.append(enclose ? backslashes * 2 : backslashes, u'\\');
  if (enclose) out += u'"';
  return out;
}

}  // namespace bc::platform
