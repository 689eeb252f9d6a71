// The \\?\ form handed to the system: names kept exactly, relative paths taken
// from the current folder.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/long_path.hpp"
#include "temp_dir.hpp"

namespace bc::platform {
namespace {

// The first call returns the size needed with the closing null, the second the length without it,
// so the resize trims that null.
std::wstring current_folder() {
  std::wstring out(GetCurrentDirectoryW(0, nullptr), L'\0');
  out.resize(GetCurrentDirectoryW(static_cast<DWORD>(out.size()), out.data()));
  return out;
}

// Changes the current folder for the whole process and puts the old one back at the end of the
// scope.
class InFolder {
 public:
  explicit InFolder(const Path& dir) : old_(current_folder()) { ok_ = SetCurrentDirectoryW(dir.c_str()) != 0; }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  ~InFolder() { SetCurrentDirectoryW(old_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::wstring old_;
  bool ok_ = false;
};

// Windows normally strips trailing dots and spaces; the prefix turns that off, along with the
// handling of "/", "." and "..", so these must be resolved beforehand. ".." stops at the drive or
// the share, a prefixed path stays as it is, and an empty one stays empty.
TEST(LongForm, AbsolutePathsKeepEveryName) {
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } rows[] = {
      {L"C:\\Data\\trail.", L"\\\\?\\C:\\Data\\trail."},
      {L"C:\\Data\\space ", L"\\\\?\\C:\\Data\\space "},
      {L"C:\\Data\\dots...\\x . ", L"\\\\?\\C:\\Data\\dots...\\x . "},
      {L"C:/Data//x/", L"\\\\?\\C:\\Data\\x"},
      {L"C:\\", L"\\\\?\\C:\\"},
      {L"c:/", L"\\\\?\\c:\\"},
      {L"C:\\a\\.\\b\\..\\c", L"\\\\?\\C:\\a\\c"},
      {L"C:\\..\\a", L"\\\\?\\C:\\a"},
      {L"\\\\srv\\share\\d. ", L"\\\\?\\UNC\\srv\\share\\d. "},
      {L"//srv/share", L"\\\\?\\UNC\\srv\\share\\"},
      {L"\\\\srv\\share\\..\\x.", L"\\\\?\\UNC\\srv\\share\\x."},
      {L"\\\\?\\C:\\x.", L"\\\\?\\C:\\x."},
      {L"\\\\?\\UNC\\srv\\share\\x ", L"\\\\?\\UNC\\srv\\share\\x "},
      {L"", L""},
  };
  for (const auto& r : rows) EXPECT_EQ(long_form(Path(r.in)), r.out) << display_text(Path(r.in));
}

TEST(LongForm, RelativePathsStartFromTheCurrentFolder) {
  test::TempDir t;
  // Declared after the temporary folder so that it is destroyed first: Windows does not remove a
  // folder that is some process's current one.
  const InFolder in(t.path());
  ASSERT_TRUE(in.ok());
  const std::wstring here = current_folder();
  const std::wstring drive = here.substr(0, 2);
  // "C:y." without a backslash starts from the current folder of that drive, while "\x." starts
  // from the root of the current drive.
  const struct {
    std::wstring in;
    std::wstring out;
  } rows[] = {
      {L"sub.", L"\\\\?\\" + here + L"\\sub."},
      {L".\\a\\..\\b ", L"\\\\?\\" + here + L"\\b "},
      {drive + L"y.", L"\\\\?\\" + here + L"\\y."},
      {L"\\x.", L"\\\\?\\" + drive + L"\\x."},
  };
  for (const auto& r : rows) EXPECT_EQ(long_form(Path(r.in)), r.out) << display_text(Path(r.in));
}

}  // namespace
}  // namespace bc::platform
