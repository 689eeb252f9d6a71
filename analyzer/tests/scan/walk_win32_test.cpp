// What only the Win32 walk can show: paths past MAX_PATH, names that are not
// valid UTF-16, and links recognised by their reparse tag.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/reparse.hpp"
#include "scan_helpers.hpp"
#include "temp_dir.hpp"

namespace bc {
namespace {

using test::scan_now;
using test::TempDir;

std::wstring long_form(const Path& p) { return L"\\\\?\\" + std::filesystem::absolute(p).wstring(); }

bool make_file_w(const std::wstring& path, DWORD size) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::string bytes(size, 'x');
  DWORD written = 0;
  const bool ok = WriteFile(h, bytes.data(), size, &written, nullptr) && written == size;
  CloseHandle(h);
  return ok;
}

TEST(Win32Walk, WalksPathsLongerThanMaxPath) {
  TempDir t;
  std::wstring dir = long_form(t.path());
  const std::wstring name(60, L'n');
  int depth = 0;
  // Wine stops at the host's own limit; go as far as it lets us, past MAX_PATH.
  while (dir.size() < 1000) {
    std::wstring next = dir + L"\\" + name;
    if (!CreateDirectoryW(next.c_str(), nullptr)) break;
    dir = std::move(next);
    ++depth;
  }
  ASSERT_GT(dir.size(), static_cast<std::size_t>(MAX_PATH + 10));
  ASSERT_TRUE(make_file_w(dir + L"\\bottom", 33));
  const ScanResult res = scan_now(t.path(), 2);
  EXPECT_EQ(res.dirs, static_cast<std::uint64_t>(depth));
  EXPECT_EQ(res.files, 1u);
  ASSERT_EQ(res.children.size(), 1u);
  EXPECT_EQ(res.children[0].size, 33u);
  EXPECT_EQ(res.children[0].path.native().find(L"\\\\?\\"), std::wstring::npos) << "the long form stays inside";
}

TEST(Win32Walk, UnpairedSurrogateNamesShowReplacement) {
  TempDir t;
  const std::wstring odd = std::wstring(L"a") + static_cast<wchar_t>(0xD800) + L"b";
  const std::wstring dir = long_form(t.path()) + L"\\" + odd;
  if (!CreateDirectoryW(dir.c_str(), nullptr)) GTEST_SKIP() << "this system refuses such names";
  ASSERT_TRUE(make_file_w(dir + L"\\f", 4));
  const ScanResult res = scan_now(t.path());
  ASSERT_EQ(res.children.size(), 1u);
  EXPECT_EQ(res.children[0].name,
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(res.children[0].size, 4u);
  EXPECT_NE(GetFileAttributesW(res.children[0].path.c_str()), INVALID_FILE_ATTRIBUTES)
      << "the kept path must still open the entry";
}

TEST(Win32Walk, DirectoryLinksAreNonFoldersNeverEntered) {
  TempDir t;
  test::make_file(t.path() / "real" / "data", 500);
  const std::wstring link = long_form(t.path()) + L"\\link";
  const std::wstring target = long_form(t.path()) + L"\\real";
  // Wine reports success without making anything.
  const bool made = CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
  const DWORD attrs = GetFileAttributesW(link.c_str());
  if (!made || attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
    GTEST_SKIP() << "no directory links on this system";
  }
  const ScanResult res = scan_now(t.path());
  const auto kids = test::by_name(res);
  ASSERT_EQ(kids.count("link"), 1u);
  EXPECT_FALSE(kids.at("link").is_dir);
  EXPECT_EQ(kids.at("real"), (test::ChildFacts{500, true}));
  EXPECT_EQ(res.files, 2u);
  EXPECT_EQ(res.dirs, 1u);
}

// A folder scan's root is what the folder above lists there: a folder is
// walked, a file is that file, a directory link is the link, never walked.
TEST(Win32Walk, AFolderScanRootIsWhatItsFolderListsThere) {
  TempDir t;
  test::make_file(t.path() / "real" / "data", 500);
  EXPECT_EQ(test::folder_scan_now(t.path() / "real").total_size, 500u);
  const ScanResult file = test::folder_scan_now(t.path() / "real" / "data");
  EXPECT_EQ(file.root_found, RootFound::Entry);
  EXPECT_EQ(file.total_size, 500u);
  EXPECT_EQ(test::folder_scan_now(t.path() / "missing").root_found, RootFound::Nothing);

  const std::wstring link = long_form(t.path()) + L"\\link";
  const std::wstring target = long_form(t.path()) + L"\\real";
  const bool made = CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
  const DWORD attrs = GetFileAttributesW(link.c_str());
  if (!made || attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
    GTEST_SKIP() << "no directory links on this system; ClassifyListed decides them";
  }
  const ScanResult res = test::folder_scan_now(t.path() / "link");
  EXPECT_EQ(res.root_found, RootFound::Entry);
  EXPECT_EQ(res.files, 1u);
  EXPECT_EQ(res.dirs, 0u);
  EXPECT_TRUE(res.children.empty());
}

TEST(Win32Walk, FoldersEndingInDotOrBlankScanAsTheirParentSeesThem) {
  TempDir t;
  const std::wstring base = long_form(t.path());
  const struct {
    const wchar_t* name;
    const char* shown;
    DWORD size;
  } odd[] = {{L"trail.", "trail.", 700}, {L"space ", "space ", 900}};
  for (const auto& o : odd) {
    ASSERT_TRUE(CreateDirectoryW((base + L"\\" + o.name).c_str(), nullptr));
    ASSERT_TRUE(make_file_w(base + L"\\" + o.name + L"\\f", o.size));
  }
  // Where the names without their last character lead: a walk that went there shows it.
  test::make_file(t.path() / "trail" / "g", 5);
  test::make_file(t.path() / "space" / "g", 5);

  const ScanResult parent = scan_now(t.path());
  for (const auto& o : odd) {
    const auto child = std::find_if(parent.children.begin(), parent.children.end(),
                                    [&](const ScanEntry& e) { return e.name == o.shown; });
    ASSERT_NE(child, parent.children.end()) << o.shown;
    EXPECT_EQ(child->size, o.size) << o.shown;
    for (std::size_t threads : {1, 3}) {
      const ScanResult own = scan_now(child->path, threads);
      EXPECT_EQ(own.total_size, o.size) << o.shown;
      EXPECT_EQ(own.files, 1u) << o.shown;
    }
  }
  // The usual deletion would strip the same characters.
  for (const auto& o : odd) {
    DeleteFileW((base + L"\\" + o.name + L"\\f").c_str());
    RemoveDirectoryW((base + L"\\" + o.name).c_str());
  }
}

bool under_wow64() {
  BOOL flag = FALSE;
  return IsWow64Process(GetCurrentProcess(), &flag) && flag;
}

struct Tally {
  std::uint64_t files = 0;
  std::uint64_t size = 0;
};

// Files and bytes below a folder as this thread sees them, links counted and not entered.
void tally(const std::wstring& dir, Tally& out) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    switch (platform::classify_listed(data.dwFileAttributes, data.dwReserved0)) {
      case platform::EntryKind::Dir:
        tally(dir + L"\\" + name, out);
        break;
      case platform::EntryKind::File:
      case platform::EntryKind::Link:
        ++out.files;
        out.size += (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        break;
      case platform::EntryKind::Skip:
        break;
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

// The shipped 32-bit build on 64-bit Windows (or Wine's WOW64) sees SysWOW64
// under the name System32 unless the walk turns that off.
TEST(Win32Walk, SystemFolderIsTheRealOneUnderWow64) {
  if (!under_wow64()) GTEST_SKIP() << "only a 32-bit program on a 64-bit system is redirected";
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(GetWindowsDirectoryW(windows.data(), MAX_PATH));
  ASSERT_FALSE(windows.empty());
  // Sysnative is how a redirected program reaches the real System32.
  Tally native, wow64, seen_here;
  tally(windows + L"\\Sysnative", native);
  tally(windows + L"\\SysWOW64", wow64);
  tally(windows + L"\\System32", seen_here);
  ASSERT_GT(native.files, 0u);
  ASSERT_NE(native.size, wow64.size);
  ASSERT_EQ(seen_here.size, wow64.size) << "this thread is expected to be redirected";

  for (std::size_t threads : {1, 4}) {
    const ScanResult system32 = scan_now(windows + L"\\System32", threads);
    EXPECT_EQ(system32.total_size, native.size) << threads;
    EXPECT_EQ(system32.files, native.files) << threads;
  }
  // Below the Windows folder, as in a drive scan: System32 once, SysWOW64 once.
  std::map<std::string, test::ChildFacts> kids;
  for (const auto& [name, facts] : test::by_name(scan_now(windows, 4))) {
    std::string lower = name;
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    kids[lower] = facts;
  }
  ASSERT_EQ(kids.count("system32"), 1u);
  ASSERT_EQ(kids.count("syswow64"), 1u);
  EXPECT_EQ(kids.at("system32").size, native.size);
  EXPECT_EQ(kids.at("syswow64").size, wow64.size);
  EXPECT_EQ(kids.count("sysnative"), 0u);

  // The walk gave the calling thread its own view back.
  Tally after;
  tally(windows + L"\\System32", after);
  EXPECT_EQ(after.size, wow64.size);
}

TEST(Win32Walk, VolumeOfAFolderIsTheVolumeOfItsDrive) {
  TempDir t;
  const ScanResult folder = scan_now(t.path() / "missing");
  EXPECT_GT(folder.disk_total, 0u);
}

}  // namespace
}  // namespace bc
