// The POSIX side of the system interface: drives, ProgramData and the hand-over
// to the file manager through stand-in programs put first on PATH.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/system.hpp"

namespace bc::platform {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Sets or unsets one environment variable for a scope and puts the former state back at its end.
// The environment belongs to the whole process, so a value left behind would leak into later
// tests.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change below, because setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value unsets the variable, while "" sets it to an empty one; the ProgramData test
    // needs both.
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Empty means the variable was unset before, which differs from holding an empty string.
  std::optional<std::string> old_;
};

TEST(ListDrivesPosix, RootFirstAndNoKernelViews) {
  const std::vector<std::string> drives = list_drives();
  ASSERT_FALSE(drives.empty());
  EXPECT_EQ(drives.front(), "/");
  for (const std::string& d : drives) EXPECT_TRUE(fs::is_directory(d)) << d;
  for (const std::string& d : drives) {
    EXPECT_FALSE(d == "/proc" || d == "/sys" || d == "/dev" || d.starts_with("/sys/")) << d;
  }
}

TEST(ProgramDataDir, PresentValidOnly) {
  {
    ScopedEnv env("ProgramData", "/var/lib/\xD0\xB4 x");
    EXPECT_EQ(program_data_dir(), Path("/var/lib/\xD0\xB4 x"));
  }
  // Unset, empty, then malformed UTF-8: a byte that never occurs, an overlong form, an encoded
  // surrogate and a sequence cut short.
  const char* rejected[] = {nullptr, "", "/var/\xFF", "/var/\xC0\xAF", "/var/\xED\xA0\x80", "/var/\xE2\x82"};
  for (const char* value : rejected) {
    ScopedEnv env("ProgramData", value);
    EXPECT_EQ(program_data_dir(), std::nullopt) << (value ? value : "(unset)");
  }
}

// A temporary folder with stand-ins for dbus-send and xdg-open; each records its
// arguments, NUL-separated, and then leaves a marker.
class FileManagerStandIns : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("bc-explorer-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The script names its shell by full path and otherwise uses only what sh commonly has built in,
  // because PATH holds nothing but the bin folder while it runs. The marker comes after the
  // arguments, so a reader that sees it finds them complete.
  void stand_in(const std::string& program, int exit_code) {
    const fs::path script = dir_ / "bin" / program;
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << (dir_ / program).string() << ".args'\n"
                          << ": > '" << (dir_ / program).string() << ".done'\nexit " << exit_code << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  // The recorded arguments, once the stand-in has finished; none if it never ran.
  std::optional<Args> recorded(const std::string& program, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!fs::exists(dir_ / (program + ".done"))) {
      if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(dir_ / (program + ".args"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Each argument ends in a NUL, so blanks, newlines and empty arguments come back intact: "a",
    // "" is recorded as a, NUL, NUL and read as two entries.
    Args args;
    std::string arg;
    while (std::getline(text, arg, '\0')) args.push_back(arg);
    return args;
  }

  static void expect_no_child_left() {
    int status = 0;
    errno = 0;
    // With WNOHANG, waitpid gives 0 for a running child and its id for a finished one; only -1
    // with ECHILD proves there is none. The programs started must therefore not remain children of
    // this process.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "a child (or zombie) of the test process remains";
  }

  fs::path dir_;
};

constexpr std::chrono::seconds RUN_WAIT{10};
const std::string ODD_NAME = "/tmp/some dir/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB,1 \xFF.txt";
// The comma must be escaped as %2C, since dbus-send splits an array argument at commas. The byte
// FF is not valid UTF-8 and still goes through as %FF.
const std::string ODD_URI = "file:///tmp/some%20dir/%D1%84%D0%B0%D0%B9%D0%BB%2C1%20%FF.txt";

TEST_F(FileManagerStandIns, ShowItemsOverDbusWithExactArguments) {
  stand_in("dbus-send", 0);
  stand_in("xdg-open", 0);
  // Replaces PATH rather than extending it, so the real programs cannot be found and started.
  ScopedEnv path("PATH", (dir_ / "bin").c_str());

  open_in_explorer(Path(ODD_NAME));
  expect_no_child_left();

  EXPECT_EQ(recorded("dbus-send", RUN_WAIT),
            (Args{"--session", "--print-reply", "--dest=org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                  "org.freedesktop.FileManager1.ShowItems", "array:string:" + ODD_URI, "string:"}));
  // The fallback runs only after a failed dbus-send; give it the time it would need.
  EXPECT_EQ(recorded("xdg-open", std::chrono::milliseconds(300)), std::nullopt);
}

TEST_F(FileManagerStandIns, FailedDbusFallsBackToTheParentFolder) {
  stand_in("dbus-send", 1);
  stand_in("xdg-open", 0);
  ScopedEnv path("PATH", (dir_ / "bin").c_str());

  open_in_explorer(Path(ODD_NAME));
  expect_no_child_left();

  EXPECT_TRUE(recorded("dbus-send", RUN_WAIT).has_value());
  // The fallback gets the folder as a plain path, with its blank unescaped, not as a URI.
  EXPECT_EQ(recorded("xdg-open", RUN_WAIT), (Args{"/tmp/some dir"}));
}

// The window shows control characters as their pictures; the file manager gets
// the bytes of the name itself, both in the URI and in the fallback's folder.
TEST_F(FileManagerStandIns, ControlCharactersReachTheFileManagerUnchanged) {
  stand_in("dbus-send", 1);
  stand_in("xdg-open", 0);
  ScopedEnv path("PATH", (dir_ / "bin").c_str());
  const struct {
    std::string path;
    std::string uri;
    std::string folder;
  } rows[] = {
      {"/srv/x\x7F.txt", "file:///srv/x%7F.txt", "/srv"},
      {"/srv/a\x01/b\x1F", "file:///srv/a%01/b%1F", "/srv/a\x01"},
      {"/srv/line\nbreak/f", "file:///srv/line%0Abreak/f", "/srv/line\nbreak"},
  };
  for (const auto& row : rows) {
    // Markers of the previous row must go first, or recorded would return at once with the old
    // arguments.
    for (const char* program : {"dbus-send", "xdg-open"}) fs::remove(dir_ / (std::string(program) + ".done"));
    open_in_explorer(Path(row.path));
    expect_no_child_left();
    const std::optional<Args> dbus = recorded("dbus-send", RUN_WAIT);
    // Guards the index 5 below, the array of URIs among the seven arguments.
    ASSERT_TRUE(dbus && dbus->size() == 7) << row.uri;
    EXPECT_EQ((*dbus)[5], "array:string:" + row.uri);
    EXPECT_EQ(recorded("xdg-open", RUN_WAIT), (Args{row.folder})) << row.uri;
  }
}

TEST_F(FileManagerStandIns, WithoutDbusSendXdgOpenIsUsed) {
  stand_in("xdg-open", 0);
  ScopedEnv path("PATH", (dir_ / "bin").c_str());

  open_in_explorer(Path("/srv/data/a file"));
  expect_no_child_left();
  EXPECT_EQ(recorded("xdg-open", RUN_WAIT), (Args{"/srv/data"}));
}

TEST_F(FileManagerStandIns, NothingToStartIsDroppedQuietly) {
  ScopedEnv path("PATH", (dir_ / "bin").c_str());
  // Neither program exists here, so the call only has to return and leave no child behind.
  open_in_explorer(Path("/srv/data"));
  expect_no_child_left();
}

}  // namespace
}  // namespace bc::platform
