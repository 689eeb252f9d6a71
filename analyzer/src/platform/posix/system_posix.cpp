#include "platform/system.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/drive_list.hpp"
#include "platform/file_uri.hpp"
#include "platform/posix/mount_table.hpp"
#include "platform/utf8.hpp"

extern char** environ;

namespace bc::platform {
namespace {

bool is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The search execvp would make, done before forking: the child may then only
// call functions that are safe after fork in a threaded process.
std::optional<std::string> find_program(std::string_view name) {
  const char* env = std::getenv("PATH");
  const std::string_view search = env ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t pos = 0;
  while (pos <= search.size()) {
    const std::size_t end = std::min(search.find(':', pos), search.size());
    std::string dir(search.substr(pos, end - pos));
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + std::string(name);
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    pos = end + 1;
  }
  return std::nullopt;
}

std::vector<char*> argv_of(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// Runs in the detached grandchild: only async-signal-safe calls from here on.
[[noreturn]] void show_item(const std::optional<std::string>& dbus_send, char* const* dbus_argv,
                            const std::optional<std::string>& xdg_open, char* const* xdg_argv) {
  if (dbus_send) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::execve(dbus_send->c_str(), dbus_argv, environ);
      ::_exit(127);
    }
    int status = 0;
    if (child > 0) {
      pid_t r;
      do r = ::waitpid(child, &status, 0);
      while (r < 0 && errno == EINTR);
      if (r == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) ::_exit(0);
    }
  }
  if (xdg_open) ::execve(xdg_open->c_str(), xdg_argv, environ);
  ::_exit(127);
}

}  // namespace

Path exe_dir() {
  std::error_code ec;
  const Path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return Path(".");
  return parent_of(exe).value_or(Path("."));
}

std::vector<std::string> list_drives() { return drives_from_mounts(current_mounts(), is_folder); }

std::optional<Path> program_data_dir() {
  const char* value = std::getenv("ProgramData");
  // An empty value would make the data folder relative to whatever the working folder is.
  if (value == nullptr || *value == '\0' || !is_valid_utf8(value)) return std::nullopt;
  return Path(value);
}

void open_in_explorer(const Path& path) {
  const std::string& native = path.native();
  const std::optional<std::string> dbus_send = find_program("dbus-send");
  const std::optional<std::string> xdg_open = find_program("xdg-open");
  if (!dbus_send && !xdg_open) return;

  std::vector<std::string> dbus_args = {"dbus-send",
                                        "--session",
                                        "--print-reply",
                                        "--dest=org.freedesktop.FileManager1",
                                        "/org/freedesktop/FileManager1",
                                        "org.freedesktop.FileManager1.ShowItems",
                                        "array:string:" + file_uri(native),
                                        "string:"};
  std::vector<std::string> xdg_args = {"xdg-open", parent_of(path).value_or(path).native()};
  const std::vector<char*> dbus_argv = argv_of(dbus_args);
  const std::vector<char*> xdg_argv = argv_of(xdg_args);
  const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

  // Double fork: the middle process exits at once and is reaped here, so the
  // file manager is never our child and leaves no zombie.
  const pid_t middle = ::fork();
  if (middle == 0) {
    if (::fork() != 0) ::_exit(0);
    ::setsid();  // not killed with the window's terminal
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (devnull >= 0) {
      ::dup2(devnull, STDIN_FILENO);
      ::dup2(devnull, STDOUT_FILENO);
      ::dup2(devnull, STDERR_FILENO);
    }
    show_item(dbus_send, dbus_argv.data(), xdg_open, xdg_argv.data());
  }
  if (devnull >= 0) ::close(devnull);
  if (middle > 0) {
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

}  // namespace bc::platform
