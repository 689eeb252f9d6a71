/*
 * Pins down what is handed to the Windows shell for a deletion: the flag word, the spelling of the
 * path, the source list and the paths refused beforehand. Each test runs a function over literal
 * inputs and compares the result with a fixed answer. The Windows folder and the 32-bit state are
 * arguments of shell_path, so its rows do not depend on the machine.
 */
#include "platform/shell_delete.hpp"

#include <gtest/gtest.h>

namespace bc::platform {
namespace {

Path p(std::string_view utf8) { return path_from_utf8(utf8); }

TEST(ShellDelete, BinFlagsRecycleSilentlyAndNeverDestroySilently) {
  using namespace shell_flag;
  struct Row {
    ShellCall call;
    std::uint32_t want;
  };
  const Row rows[] = {
      {ShellCall::FileOperation, 0x4 | 0x10 | 0x40 | 0x200 | 0x400 | 0x80000},
      {ShellCall::Legacy, 0x4 | 0x10 | 0x40 | 0x200 | 0x400 | 0x4000},
  };
  for (const Row& r : rows) {
    const std::uint32_t flags = bin_flags(r.call);
    // The shared bits add up to 0x654, so the rows expect 0x80654 for FileOperation and 0x4654 for
    // Legacy. The first would not fit the older call's field, which is why the two sets differ.
    EXPECT_EQ(flags, r.want) << static_cast<int>(r.call);
    EXPECT_TRUE(flags & ALLOW_UNDO);
    // No confirmation with undo in the older call: only safe with the nuke warning.
    if (r.call == ShellCall::Legacy) {
      EXPECT_TRUE(flags & WANT_NUKE_WARNING);
    }
    // The older call's flags are a 16-bit field.
    if (r.call == ShellCall::Legacy) {
      EXPECT_LE(flags, 0xFFFFu);
    }
  }
}

TEST(ShellDelete, System32OfA32BitProgramBecomesSysnative) {
  struct Row {
    const char* path;
    bool wow64;
    const char* windows;
    const char* want;
  };
  // Windows redirects System32 of a 32-bit program to SysWOW64; Sysnative reaches the real folder.
  // The rows want the match to ignore case, to accept either slash and to cover a whole name, so
  // System32x stays. An empty Windows folder changes nothing.
  const Row rows[] = {
      {"C:\\Windows\\System32", true, "C:\\Windows", "C:\\Windows\\Sysnative"},
      {"C:\\Windows\\System32\\x.dll", true, "C:\\Windows", "C:\\Windows\\Sysnative\\x.dll"},
      {"c:\\windows\\system32\\drivers", true, "C:\\Windows", "c:\\windows\\Sysnative\\drivers"},
      {"C:/Windows/SYSTEM32/drivers/etc", true, "C:\\Windows\\", "C:/Windows/Sysnative/drivers/etc"},
      {"C:\\Windows\\\\System32\\x", true, "C:\\Windows", "C:\\Windows\\\\Sysnative\\x"},
      {"C:\\Windows\\System32x", true, "C:\\Windows", "C:\\Windows\\System32x"},
      {"C:\\Windows\\System32x\\y", true, "C:\\Windows", "C:\\Windows\\System32x\\y"},
      {"C:\\Windows\\SysWOW64\\x", true, "C:\\Windows", "C:\\Windows\\SysWOW64\\x"},
      {"C:\\Windows", true, "C:\\Windows", "C:\\Windows"},
      {"C:\\WindowsOld\\System32\\x", true, "C:\\Windows", "C:\\WindowsOld\\System32\\x"},
      {"D:\\Windows\\System32\\x", true, "C:\\Windows", "D:\\Windows\\System32\\x"},
      {"C:\\Data\\Windows\\System32", true, "C:\\Windows", "C:\\Data\\Windows\\System32"},
      {"E:\\WINNT\\system32\\x", true, "E:\\WINNT", "E:\\WINNT\\Sysnative\\x"},
      {"C:\\Windows\\System32\\x", false, "C:\\Windows", "C:\\Windows\\System32\\x"},
      {"C:\\Windows\\System32", false, "C:\\Windows", "C:\\Windows\\System32"},
      {"C:\\Windows\\System32\\x", true, "", "C:\\Windows\\System32\\x"},
  };
  for (const Row& r : rows) {
    // Native strings are compared so that separators count: C:/Windows keeps its slashes and the
    // doubled backslash stays doubled.
    EXPECT_EQ(shell_path(p(r.path), r.wow64, p(r.windows)).native(), p(r.want).native())
        << r.path << " wow64=" << r.wow64 << " windows=" << r.windows;
  }
}

TEST(ShellDelete, SourceListEndsInTwoNuls) {
  for (const char* path : {"C:\\a b\\c.txt", "C:\\Windows\\Sysnative\\x", "Z:\\д\\€"}) {
    const NativeString list = double_nul_list(p(path));
    const NativeString native = p(path).native();
    // Stops the test on a wrong length, since the checks below index up to native.size() + 1.
    ASSERT_EQ(list.size(), native.size() + 2) << path;
    EXPECT_EQ(list.substr(0, native.size()), native) << path;
    EXPECT_EQ(list[native.size()], NativeChar{0}) << path;
    EXPECT_EQ(list[native.size() + 1], NativeChar{0}) << path;
    // The one source ends at the first NUL: no second, empty-named source before the end.
    EXPECT_EQ(list.find(NativeChar{0}), native.size()) << path;
  }
}

TEST(ShellDelete, RootsOverlongPathsAndTrimmedNamesAreNeverHandedOver) {
  const std::string long_name(250, 'a');
  struct Row {
    std::string path;
    bool refused;
  };
  // Windows trims a trailing dot or blank from a name, so such a path could reach a different
  // entry; a folder on the way counts as much as the last name. The length limit is 259
  // characters, as MAX_PATH's 260 include the closing NUL.
  const Row rows[] = {
      {"C:\\", true},
      {"C:", true},
      {"c:/", true},
      {"\\\\server\\share", true},
      {"\\\\server\\share\\", true},
      {"\\\\server\\share\\x", false},
      {"C:\\x", false},
      {"C:\\a b\\c d.txt", false},
      {"C:\\.hidden", false},
      {"C:\\x.", true},
      {"C:\\x ", true},
      {"C:\\dir.\\x", true},
      {"C:\\dir \\x", true},
      {"C:\\" + long_name, false},              // 253 characters
      {"C:\\" + long_name + "\\abcd", false},   // 258
      {"C:\\" + long_name + "\\abcde", false},  // 259
      {"C:\\" + long_name + "\\abcdef", true},  // 260
      {"", true},
  };
  for (const Row& r : rows) {
    const std::optional<std::string> why = shell_refusal(p(r.path));
    EXPECT_EQ(why.has_value(), r.refused) << r.path << ": " << why.value_or("");
    if (why) {
      EXPECT_FALSE(why->empty());
    }
  }
}

}  // namespace
}  // namespace bc::platform
