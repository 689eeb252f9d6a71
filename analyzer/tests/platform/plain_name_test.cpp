// Which names a folder can list, and the steps from a drive to a path: what a
// path read back from a file must pass before anything acts on it.
#include <gtest/gtest.h>

#include <string>

#include "platform/paths.hpp"

namespace bc {
namespace {

constexpr bool WINDOWS = Path::preferred_separator == '\\';

NativeString native(const std::string& utf8) { return path_from_utf8(utf8).native(); }

TEST(PlainName, OnlyOneNameTheSystemCanList) {
  const struct {
    std::string name;
    bool on_posix;
    bool on_windows;
  } cases[] = {
      {"report.txt", true, true},  {"Документы", true, true},  // no letter passes for a character Windows refuses
      {"żółw ∑ 日本", true, true}, {".hidden", true, true},
      {"", false, false},          {".", false, false},
      {"..", false, false},        {"a/b", false, false},
      {"a\\b", true, false},       {"D:evil", true, false},
      {"C:", true, false},         {std::string("photos\0-old", 11), false, false},
      {"tab\there", true, false},  {"what?", true, false},
      {"a<b>|\"*", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_plain_name(native(c.name)), WINDOWS ? c.on_windows : c.on_posix)
        << display_text(NativeStringView(native(c.name)));
  }
}

TEST(PlainName, StepsBelowADrive) {
  const Path drive = WINDOWS ? Path(L"C:\\") : Path("/c");
  const auto at = [&](const std::string& below) { return Path(drive.native() + native(below)); };
  const auto steps = [&](const Path& path) { return steps_below(drive, path); };
  EXPECT_EQ(steps(drive), std::vector<NativeString>{});
  EXPECT_EQ(steps(at(WINDOWS ? "a\\b" : "/a/b")), (std::vector<NativeString>{native("a"), native("b")}));
  EXPECT_FALSE(steps(at(WINDOWS ? "a\\..\\b" : "/a/../b")));
  EXPECT_FALSE(steps(Path(std::string("/c/photos\0-old", 14))));
  EXPECT_FALSE(steps(WINDOWS ? Path(L"D:\\a") : Path("/d/a")));
  if (WINDOWS) {
    EXPECT_FALSE(steps(Path(L"C:\\a\\D:evil")));
  }
}

}  // namespace
}  // namespace bc
