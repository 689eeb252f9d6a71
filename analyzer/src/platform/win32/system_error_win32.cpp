/*
 * Turns a Win32 error code into one line: the system's message, or a fixed phrase when it has
 * none, and the code in brackets last, so 5 ends in "(ошибка 5)".
 */
#include "platform/win32/system_error.hpp"

#include <windows.h>

#include <algorithm>

#include "platform/paths.hpp"

namespace bc::platform {

std::string system_error_text(unsigned long code) {
  const std::string number = "(ошибка " + std::to_string(code) + ")";
  if (code == ERROR_SUCCESS) return "система не назвала причину " + number;
  wchar_t* buffer = nullptr;
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system write the address of its own block into
  // buffer, hence the cast; LocalFree releases it after the copy.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : std::wstring();
  if (buffer != nullptr) LocalFree(buffer);
  std::replace_if(
      text.begin(), text.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
  while (!text.empty() && text.back() == L' ') text.pop_back();
  if (text.empty()) return "у системы нет описания этой ошибки " + number;
  return display_text(NativeStringView(text)) + " " + number;
}

}  // namespace bc::platform
