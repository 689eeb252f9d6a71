// The program's entry: picks the run mode from the command line and reports a
// failure of the window or the service as the process's last word.
#include <optional>
#include <string>
#include <vector>

#include "entry/failure.hpp"
#include "entry/run_mode.hpp"
#include "entry/service.hpp"
#include "window/window.hpp"

#ifdef _WIN32
#include <windows.h>

#include "entry/command_line.hpp"

namespace {

std::vector<std::u16string> command_line_args() {
  const wchar_t* line = GetCommandLineW();
  const std::wstring_view text = line != nullptr ? std::wstring_view(line) : std::wstring_view();
  return bc::split_command_line(std::u16string(text.begin(), text.end()), [] {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::u16string(path.begin(), path.end());
  });
}

}  // namespace
#endif

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
  const std::vector<std::u16string> args = command_line_args();
#else
  const std::vector<std::string> args(argv, argv + argc);
#endif
  if (bc::choose_run_mode(args) == bc::RunMode::Service) return bc::run_service();

  if (const std::optional<std::string> error = bc::window::run_window()) return bc::report_failure("gui", *error);
  return 0;
}
