/*
 * Joins the switch and the path before quoting, so both stay one argument; the path's units are
 * copied one by one, unchanged.
 */
#include "platform/win32/explorer_command.hpp"

#include "platform/argument_quote.hpp"

namespace bc::platform {

std::wstring explorer_command_line(const Path& path) {
  const std::wstring& native = path.native();
  const std::u16string argument = u"/select," + std::u16string(native.begin(), native.end());
  const std::u16string quoted = quote_windows_argument(argument);
  return L"explorer " + std::wstring(quoted.begin(), quoted.end());
}

}  // namespace bc::platform
