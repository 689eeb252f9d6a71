// The real program on POSIX. In service mode: a foreground process that stops on
// SIGTERM or SIGINT, outlives SIGHUP and SIGPIPE, and tells a service manager when
// it is ready and stopping. In a failing window mode: its last word never kills it.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bc {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#ifdef BC_PROGRAM_PATH
const char* const PROGRAM = BC_PROGRAM_PATH;
#else
const char* const PROGRAM = nullptr;
#endif

// This test's environment without a display or a notify socket, plus extras.
std::vector<std::string> service_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view var(*e);
    if (var.starts_with("DISPLAY=") || var.starts_with("WAYLAND_DISPLAY=") || var.starts_with("NOTIFY_SOCKET=") ||
        var.starts_with("ProgramData=")) {
      continue;
    }
    env.emplace_back(var);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// A started program; killed and reaped on the way out unless it was waited for.
class Child {
 public:
  // stderr_fd, when not -1, becomes the program's standard error.
  Child(const std::vector<std::string>& args, const std::vector<std::string>& env, bool stop_signals_blocked,
        int stderr_fd = -1) {
    std::vector<std::string> all_args = args;
    all_args.insert(all_args.begin(), PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : all_args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_copy = env;
    std::vector<char*> envp;
    for (std::string& e : env_copy) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Started with SIGTERM and SIGINT blocked, a stop request sent at any moment
    // stays pending until the program waits for it: no race with its start-up.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Whatever this test runner ignores, the program starts with the default actions.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGHUP);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (stop_signals_blocked) {
      sigset_t mask;
      sigemptyset(&mask);
      sigaddset(&mask, SIGTERM);
      sigaddset(&mask, SIGINT);
      posix_spawnattr_setsigmask(&attr, &mask);
      flags |= POSIX_SPAWN_SETSIGMASK;
    }
    posix_spawnattr_setflags(&attr, flags);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stderr_fd, STDERR_FILENO);
    if (::posix_spawn(&pid_, PROGRAM, &actions, &attr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }

  bool signal(int signal_number) const { return ::kill(pid_, signal_number) == 0; }

  // Sends the signal and waits for the end: the wait status, none when not ended in time.
  std::optional<int> stop(int signal_number, std::chrono::milliseconds limit) {
    if (!signal(signal_number)) return std::nullopt;
    return wait(limit);
  }

  // The wait status, none when the program has not ended in time.
  std::optional<int> wait(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
};

void expect_clean_stop(Child& child, int signal_number) {
  const auto sent = Clock::now();
  const std::optional<int> status = child.stop(signal_number, std::chrono::seconds(5));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
  ASSERT_TRUE(status.has_value()) << "still running 5 s after the signal";
  std::printf("[ figure ] stopped %lld ms after signal %d\n", static_cast<long long>(ms), signal_number);
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

class ServiceProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PROGRAM == nullptr) GTEST_SKIP() << "the program is not built in this configuration";
    data_ = fs::temp_directory_path() / ("bc-service-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    fs::create_directories(data_);
  }
  void TearDown() override {
    if (!data_.empty()) fs::remove_all(data_);
  }

  // Service mode writes no cache: the ProgramData folder it was given stays empty.
  void expect_nothing_written() const { EXPECT_TRUE(fs::is_empty(data_)); }

  std::vector<std::string> environment(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> all = extra;
    all.push_back("ProgramData=" + data_.string());
    return service_environment(all);
  }

  fs::path data_;
};

TEST_F(ServiceProcess, StopsOnSigtermWithoutDisplay) {
  Child child({"--service"}, environment(), true);
  ASSERT_TRUE(child.started());
  expect_clean_stop(child, SIGTERM);
  expect_nothing_written();
}

TEST_F(ServiceProcess, OtherArgumentsIgnoredAndSigintStopsToo) {
  Child child({"x", "--service", "--verbose"}, environment(), true);
  ASSERT_TRUE(child.started());
  expect_clean_stop(child, SIGINT);
  expect_nothing_written();
}

// A datagram socket standing in for the service manager's notify socket.
class NotifyListener {
 public:
  explicit NotifyListener(const std::string& sun_path) {
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, sun_path.data(), sun_path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + sun_path.size());
    bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  }
  ~NotifyListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  NotifyListener(const NotifyListener&) = delete;
  NotifyListener& operator=(const NotifyListener&) = delete;

  bool bound() const { return bound_; }

  std::optional<std::string> receive(std::chrono::milliseconds limit) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(limit.count())) != 1) return std::nullopt;
    char buffer[256];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
  }

 private:
  int fd_ = -1;
  bool bound_ = false;
};

TEST_F(ServiceProcess, NotifiesAnAbstractSocket) {
  const std::string name = "bc-notify-test-" + std::to_string(::getpid());
  NotifyListener listener(std::string(1, '\0') + name);
  ASSERT_TRUE(listener.bound());
  // Not pre-blocked: READY=1 itself says that the program now handles a stop request.
  Child child({"--service"}, environment({"NOTIFY_SOCKET=@" + name}), false);
  ASSERT_TRUE(child.started());
  ASSERT_EQ(listener.receive(std::chrono::seconds(10)), "READY=1");
  expect_clean_stop(child, SIGTERM);
  EXPECT_EQ(listener.receive(std::chrono::seconds(1)), "STOPPING=1");
  expect_nothing_written();
}

TEST_F(ServiceProcess, NotifiesASocketFile) {
  const fs::path socket = data_.parent_path() / ("bc-notify-" + std::to_string(::getpid()) + ".sock");
  fs::remove(socket);
  {
    NotifyListener listener(socket.string());
    ASSERT_TRUE(listener.bound());
    Child child({"--service"}, environment({"NOTIFY_SOCKET=" + socket.string()}), false);
    ASSERT_TRUE(child.started());
    ASSERT_EQ(listener.receive(std::chrono::seconds(10)), "READY=1");
    expect_clean_stop(child, SIGINT);
    EXPECT_EQ(listener.receive(std::chrono::seconds(1)), "STOPPING=1");
  }
  fs::remove(socket);
  expect_nothing_written();
}

// A service manager may send SIGHUP (reload) and close the pipes it gave; a
// service with nothing to reload carries on until it is stopped.
TEST_F(ServiceProcess, OutlivesSighupAndSigpipe) {
  const std::string name = "bc-notify-hup-" + std::to_string(::getpid());
  NotifyListener listener(std::string(1, '\0') + name);
  ASSERT_TRUE(listener.bound());
  Child child({"--service"}, environment({"NOTIFY_SOCKET=@" + name}), false);
  ASSERT_TRUE(child.started());
  ASSERT_EQ(listener.receive(std::chrono::seconds(10)), "READY=1");
  ASSERT_TRUE(child.signal(SIGHUP));
  ASSERT_TRUE(child.signal(SIGPIPE));
  // Sent after them: a program that either signal ended shows that signal in its status.
  expect_clean_stop(child, SIGTERM);
  EXPECT_EQ(listener.receive(std::chrono::seconds(1)), "STOPPING=1");
  expect_nothing_written();
}

// The same program started in window mode.
class WindowProcess : public ServiceProcess {};

// The window cannot open without a display; the failure line then goes to a
// standard error whose reader has gone. The write fails, the exit code stays 1.
TEST_F(WindowProcess, FailureLineToAClosedPipeStillExitsWithOne) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::close(pipe_ends[0]);
  Child child({}, environment(), false, pipe_ends[1]);
  ::close(pipe_ends[1]);
  ASSERT_TRUE(child.started());
  const std::optional<int> status = child.wait(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value()) << "still running 30 s after start without a display";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  expect_nothing_written();
}

}  // namespace
}  // namespace bc
