#include "platform/win32/long_path.hpp"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace bc::platform {
namespace {

bool is_letter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

bool starts_with(std::wstring_view s, std::wstring_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool is_absolute(std::wstring_view s) {
  return (s.size() >= 3 && is_letter(s[0]) && s[1] == L':' && s[2] == L'\\') || starts_with(s, L"\\\\");
}

// Only for the folder a relative path starts from, never for our own names.
std::optional<std::wstring> system_full_path(const wchar_t* start) {
  DWORD size = MAX_PATH;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::wstring out(size, L'\0');
    const DWORD got = GetFullPathNameW(start, size, out.data(), nullptr);
    if (got == 0) return std::nullopt;
    if (got < size) {
      out.resize(got);
      return out;
    }
    size = got;  // the current folder changed in between: try with its new length
  }
  return std::nullopt;
}

// Up to the next backslash, and past it.
std::wstring_view take_name(std::wstring_view& s) {
  const std::size_t end = std::min(s.find(L'\\'), s.size());
  const std::wstring_view name = s.substr(0, end);
  s.remove_prefix(std::min(end + 1, s.size()));
  return name;
}

}  // namespace

NativeString long_form(const Path& path) {
  std::wstring s = path.native();
  for (auto& c : s) {
    if (c == L'/') c = L'\\';
  }
  if (s.empty() || starts_with(s, L"\\\\?\\") || starts_with(s, L"\\\\.\\")) return s;

  if (!is_absolute(s)) {
    // "C:x" goes on from drive C's current folder, "\x" from the current drive's root.
    std::wstring start = L".";
    std::size_t used = 0;
    if (s.size() >= 2 && is_letter(s[0]) && s[1] == L':') {
      start = s.substr(0, 2);
      used = 2;
    } else if (s[0] == L'\\') {
      start = L"\\";
      used = 1;
    }
    std::optional<std::wstring> base = system_full_path(start.c_str());
    if (!base || !is_absolute(*base)) return {};
    if (base->back() != L'\\') base->push_back(L'\\');
    base->append(s, used);
    s = std::move(*base);
  }

  std::wstring out;
  std::wstring_view rest = s;
  if (s[0] == L'\\') {
    // \\server\share: ".." never climbs above the share.
    rest.remove_prefix(2);
    out = L"\\\\?\\UNC\\";
    out += take_name(rest);
    out += L'\\';
    while (!rest.empty() && rest.front() == L'\\') rest.remove_prefix(1);
    const std::wstring_view share = take_name(rest);
    if (!share.empty()) {
      out += share;
      out += L'\\';
    }
  } else {
    out = L"\\\\?\\";
    out += rest.substr(0, 3);
    rest.remove_prefix(3);
  }

  std::vector<std::wstring_view> names;
  while (!rest.empty()) {
    const std::wstring_view name = take_name(rest);
    if (name.empty() || name == L".") continue;
    if (name == L"..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.push_back(name);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += L'\\';
    out += names[i];
  }
  return out;
}

}  // namespace bc::platform
