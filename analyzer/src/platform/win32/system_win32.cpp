#include "platform/system.hpp"

#include <windows.h>

#include <array>

#include "platform/drive_list.hpp"
#include "platform/win32/explorer_command.hpp"

namespace bc::platform {
namespace {

std::u16string to_u16(std::wstring_view s) { return {s.begin(), s.end()}; }

bool has_unpaired_surrogate(std::wstring_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

std::optional<std::wstring> module_path() {
  std::wstring buffer(MAX_PATH, L'\0');
  // The path may be longer than MAX_PATH; a result that fills the buffer means it was cut.
  while (buffer.size() <= 1u << 20) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::nullopt;
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
  return std::nullopt;
}

}  // namespace

Path exe_dir() {
  const std::optional<std::wstring> exe = module_path();
  if (!exe) return Path(L".");
  return parent_of(Path(*exe)).value_or(Path(L"."));
}

std::vector<std::string> list_drives() {
  std::array<wchar_t, DRIVE_BUFFER_UNITS> buffer{};
  const DWORD result = GetLogicalDriveStringsW(DRIVE_BUFFER_UNITS, buffer.data());
  return drives_from_buffer(to_u16({buffer.data(), buffer.size()}), result);
}

std::optional<Path> program_data_dir() {
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetEnvironmentVariableW(L"ProgramData", value.data(), static_cast<DWORD>(value.size()));
    // An empty value would make the data folder relative to whatever the working folder is.
    if (n == 0) return std::nullopt;
    if (n < value.size()) {
      value.resize(n);
      break;
    }
    value.resize(n);  // n is the size needed, terminator included
  }
  if (has_unpaired_surrogate(value)) return std::nullopt;
  return Path(value);
}

void open_in_explorer(const Path& path) {
  // The system's own explorer, named in full: the usual search looks in the
  // program's folder and the working folder first, where anyone could put one.
  std::wstring windows_dir(MAX_PATH, L'\0');
  const UINT n = GetWindowsDirectoryW(windows_dir.data(), static_cast<UINT>(windows_dir.size()));
  if (n == 0 || n >= windows_dir.size()) return;
  windows_dir.resize(n);
  if (windows_dir.back() != L'\\') windows_dir += L'\\';
  const std::wstring program = windows_dir + L"explorer.exe";
  // CreateProcessW may write into the command line, so it gets its own copy.
  std::wstring command_line = explorer_command_line(path);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace bc::platform
