// Moving entries to the Recycle Bin and removing them for good, on real trees
// under Wine (and so under WOW64 in the 32-bit build).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/trash.hpp"
#include "platform/win32/removal_check.hpp"
#include "removal_fixture_win32.hpp"
#include "temp_dir.hpp"

namespace bc::platform {
namespace {

using test::exact;
using test::exists;
using test::make_folder;
using test::snapshot;
using test::write_bytes;

enum class Act { Bin, ForGood };

constexpr const char* NO_JUNCTION = "this system cannot make a junction (Wine 8 refuses FSCTL_SET_REPARSE_POINT)";

// What a row made in its folder: what to remove, what must be gone afterwards
// and what must stay exactly as it was.
struct Made {
  RemovalTarget target;
  std::vector<std::wstring> gone;
  std::vector<std::wstring> kept;
  std::vector<std::wstring> removed_first;  // removed by the same action beforehand, successfully
  std::string skip;                         // why the system cannot make this tree
  // What changes on the disk after the check, while the user is asked; false
  // when it could not be changed.
  std::function<bool()> meanwhile;
  // Where the check refuses, the removal is handed the identity of what is at
  // this path (the target's by default), as if the check had found it there.
  std::wstring forged_from;
  bool without_identity = false;  // the removal is handed no identity at all
  std::uint32_t links = 1;        // the names the check must count
};

Made made(RemovalTarget target, std::vector<std::wstring> gone, std::vector<std::wstring> kept) {
  Made m;
  m.target = std::move(target);
  m.gone = std::move(gone);
  m.kept = std::move(kept);
  return m;
}

struct Row {
  const char* name;
  Act act;
  RemovalOutcome want;  // of the check where it refuses, else of the removal
  std::function<Made(const std::wstring& dir)> make;
};

RemovalReport act(Act a, const RemovalTarget& target) {
  return a == Act::Bin ? move_to_bin(target) : remove_for_good(target);
}

// Paths here are absolute and on a drive: the drive is their first three characters.
RemovalTarget file_target(const std::wstring& path) { return {Path(path), false, Path(path.substr(0, 3)), {}}; }
RemovalTarget folder_target(const std::wstring& path) { return {Path(path), true, Path(path.substr(0, 3)), {}}; }

// As the app does: the check while the user is asked, then the removal of what it found.
RemovalReport check_then_act(Act a, RemovalTarget target) {
  const RemovalCheck check = check_removal(target, 1);
  if (check.refusal) return *check.refusal;
  target.identity = check.identity;
  return act(a, target);
}

// A folder with a file, a read-only file and a nested folder holding one.
bool make_tree(const std::wstring& dir) {
  return make_folder(dir) && write_bytes(dir + L"\\x.txt", "x") && write_bytes(dir + L"\\ro.txt", "read only") &&
         SetFileAttributesW(exact(dir + L"\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY) && make_folder(dir + L"\\sub") &&
         write_bytes(dir + L"\\sub\\y.bin", std::string("\0\1\2", 3));
}

// A folder outside the removed tree that links point to.
bool make_outside(const std::wstring& dir) {
  return make_folder(dir + L"\\outside") && write_bytes(dir + L"\\outside\\keep.txt", "outside");
}

Made file_row(const std::wstring& dir, const std::wstring& name) {
  Made m = made(file_target(dir + L"\\" + name), {dir + L"\\" + name}, {});
  if (!write_bytes(dir + L"\\" + name, "contents of " + std::to_string(name.size()))) m.skip = "cannot make the file";
  return m;
}

Made folder_row(const std::wstring& dir, const std::wstring& name) {
  Made m = made(folder_target(dir + L"\\" + name), {dir + L"\\" + name}, {});
  if (!make_tree(dir + L"\\" + name)) m.skip = "cannot make the folder";
  return m;
}

// A link of the given kind at dir\link to dir\outside (or to a missing folder).
Made link_row(const std::wstring& dir, bool junction, bool dangling) {
  Made m = made(file_target(dir + L"\\link"), {dir + L"\\link"}, {dir + L"\\outside"});
  const std::wstring target = dir + (dangling ? L"\\missing" : L"\\outside");
  if (!make_outside(dir)) m.skip = "cannot make the outside folder";
  const bool made_link =
      junction ? test::make_junction(dir + L"\\link", target) : test::make_symlink(dir + L"\\link", target, true);
  if (!made_link)
    m.skip = junction ? NO_JUNCTION : "this system cannot make a folder symlink (Wine 8 only pretends to)";
  return m;
}

// A folder holding a junction to a folder beside it: the walk must not enter it.
Made folder_with_link_row(const std::wstring& dir) {
  Made m = folder_row(dir, L"tree");
  m.kept = {dir + L"\\outside"};
  if (!make_outside(dir) || !test::make_junction(dir + L"\\tree\\link", dir + L"\\outside")) {
    m.skip = NO_JUNCTION;
  }
  return m;
}

// An entry and, beside it, the entry its name would become if trimmed.
Made trimmed_row(const std::wstring& dir, const std::wstring& name, const std::wstring& trimmed) {
  Made m = file_row(dir, name);
  m.kept = {dir + L"\\" + trimmed};
  if (!write_bytes(dir + L"\\" + trimmed, "the other one")) m.skip = "cannot make the trimmed twin";
  if (snapshot(dir + L"\\" + name) == snapshot(dir + L"\\" + trimmed)) {
    m.skip = "this system trims the name even in the \\\\?\\ form";
  }
  return m;
}

// A folder whose deepest entries lie beyond 260 characters; the target is the
// folder itself, or the deepest file when over_limit.
Made long_row(const std::wstring& dir, bool over_limit) {
  std::wstring path = dir + L"\\long";
  bool ok = make_folder(path);
  while (ok && path.size() < 300) {
    path += L"\\" + std::wstring(40, L'd');
    ok = make_folder(path);
  }
  ok = ok && write_bytes(path + L"\\deep.txt", "deep");
  Made m = made(folder_target(dir + L"\\long"), {dir + L"\\long"}, {});
  if (over_limit) m = made(file_target(path + L"\\deep.txt"), {path + L"\\deep.txt"}, {});
  if (!ok) m.skip = "cannot make a path over 260 characters";
  return m;
}

// The user was shown one kind; by the time of the check it is another.
Made changed_row(const std::wstring& dir, bool shown_as_folder, bool now_junction) {
  Made m = made(shown_as_folder ? folder_target(dir + L"\\it") : file_target(dir + L"\\it"), {}, {dir + L"\\it"});
  bool ok = true;
  if (now_junction) {
    ok = make_outside(dir) && test::make_junction(dir + L"\\it", dir + L"\\outside");
    m.kept.push_back(dir + L"\\outside");
  } else if (shown_as_folder) {
    ok = write_bytes(dir + L"\\it", "now a file");
  } else {
    ok = make_tree(dir + L"\\it");
  }
  if (!ok) m.skip = now_junction ? NO_JUNCTION : "cannot make the changed entry";
  return m;
}

// Checked, then moved aside and another of the same kind put in its place.
Made replaced_row(const std::wstring& dir, bool folder) {
  const std::wstring it = dir + L"\\it", aside = dir + L"\\it.old";
  Made m = folder ? folder_row(dir, L"it") : file_row(dir, L"it");
  m.gone.clear();
  m.kept = {it, aside};
  m.meanwhile = [=] {
    return test::rename_exact(it, aside) && (folder ? make_tree(it) : write_bytes(it, "another of the same name"));
  };
  return m;
}

// Checked, then its folder moved aside and another folder holding the same
// name put in its place.
Made parent_replaced_row(const std::wstring& dir, bool folder) {
  const std::wstring parent = dir + L"\\p", aside = dir + L"\\p.old";
  Made m = made(folder ? folder_target(parent + L"\\t") : file_target(parent + L"\\t"), {}, {parent, aside});
  const auto fill = [folder](const std::wstring& p) {
    return make_folder(p) &&
           (folder ? make_tree(p + L"\\t") : write_bytes(p + L"\\t", "t in " + std::to_string(p.size())));
  };
  if (!fill(parent)) m.skip = "cannot make the folder";
  m.meanwhile = [=] { return test::rename_exact(parent, aside) && fill(parent); };
  return m;
}

// The folder above the entry becomes a junction to where the entry now is: the
// same entry, reached through a link.
Made parent_now_junction_row(const std::wstring& dir) {
  const std::wstring parent = dir + L"\\p", aside = dir + L"\\p.old";
  Made m = made(file_target(parent + L"\\t"), {}, {aside});
  if (!make_folder(parent) || !write_bytes(parent + L"\\t", "t")) m.skip = "cannot make the folder";
  if (!test::junctions_work(dir)) m.skip = NO_JUNCTION;
  m.meanwhile = [=] { return test::rename_exact(parent, aside) && test::make_junction(parent, aside); };
  return m;
}

// The entry is shown under a junction already: refused by the check.
Made under_junction_row(const std::wstring& dir) {
  Made m = made(file_target(dir + L"\\via\\keep.txt"), {}, {dir + L"\\outside"});
  if (!make_outside(dir) || !test::make_junction(dir + L"\\via", dir + L"\\outside")) m.skip = NO_JUNCTION;
  return m;
}

// A path whose spelling a naive reading would turn into another entry's, the
// victim; the removal is handed the victim's identity all the same.
Made crooked_path_row(const std::wstring& dir, const std::wstring& path, bool folder) {
  const std::wstring victim = dir + L"\\victim";
  Made m = made(folder ? folder_target(path) : file_target(path), {}, {victim, dir + L"\\sub"});
  m.forged_from = victim;
  if (!(folder ? make_tree(victim) : write_bytes(victim, "victim")) || !make_folder(dir + L"\\sub")) {
    m.skip = "cannot make the victim";
  }
  return m;
}

Made hard_link_row(const std::wstring& dir) {
  Made m = file_row(dir, L"a.txt");
  m.kept = {dir + L"\\b.txt"};
  m.links = 2;
  if (!test::make_hard_link(dir + L"\\b.txt", dir + L"\\a.txt")) m.skip = "this system cannot make a hard link";
  return m;
}

Made without_identity_row(const std::wstring& dir, bool folder) {
  Made m = folder ? folder_row(dir, L"it") : file_row(dir, L"it");
  m.kept = m.gone;
  m.gone.clear();
  m.without_identity = true;
  return m;
}

Made parent_then_child_row(const std::wstring& dir) {
  Made m = folder_row(dir, L"parent");
  m.removed_first = {dir + L"\\parent"};
  m.target = file_target(dir + L"\\parent\\x.txt");
  return m;
}

Made read_only_row(const std::wstring& dir) {
  Made m = file_row(dir, L"ro.txt");
  SetFileAttributesW(exact(dir + L"\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  return m;
}

// Windows allows no control characters in names: a path holding one names
// nothing a removal may reach, even where a system makes such a name.
Made control_character_row(const std::wstring& dir) {
  Made m = file_row(dir,
                    L"a\x01"
                    L"b");
  if (!m.skip.empty()) m.skip = "this system allows no control characters in names";
  m.kept = m.gone;
  m.gone.clear();
  return m;
}

// Names that differ from the disk's only in case name the same entry here.
Made other_case_row(const std::wstring& dir) {
  Made m = file_row(dir, L"Mixed.TXT");
  m.target = file_target(dir + L"\\mIXED.txt");
  return m;
}

const std::wstring NUL_THEN_TAIL(L"\0tail", 5);

const Row ROWS[] = {
    {"FileToBin", Act::Bin, RemovalOutcome::Recycled, [](auto& d) { return file_row(d, L"a.txt"); }},
    {"FileForGood", Act::ForGood, RemovalOutcome::Destroyed, [](auto& d) { return file_row(d, L"a.txt"); }},
    {"FolderToBin", Act::Bin, RemovalOutcome::Recycled, [](auto& d) { return folder_row(d, L"dir"); }},
    {"FolderForGood", Act::ForGood, RemovalOutcome::Destroyed, [](auto& d) { return folder_row(d, L"dir"); }},
    {"ChildAfterParentToBin", Act::Bin, RemovalOutcome::NotFound, parent_then_child_row},
    {"ChildAfterParentForGood", Act::ForGood, RemovalOutcome::NotFound, parent_then_child_row},
    {"JunctionToBin", Act::Bin, RemovalOutcome::Recycled, [](auto& d) { return link_row(d, true, false); }},
    {"JunctionForGood", Act::ForGood, RemovalOutcome::Destroyed, [](auto& d) { return link_row(d, true, false); }},
    {"FolderSymlinkForGood", Act::ForGood, RemovalOutcome::Destroyed,
     [](auto& d) { return link_row(d, false, false); }},
    {"DanglingJunctionToBin", Act::Bin, RemovalOutcome::Recycled, [](auto& d) { return link_row(d, true, true); }},
    {"DanglingJunctionForGood", Act::ForGood, RemovalOutcome::Destroyed,
     [](auto& d) { return link_row(d, true, true); }},
    {"FolderWithJunctionToBin", Act::Bin, RemovalOutcome::Recycled, folder_with_link_row},
    {"FolderWithJunctionForGood", Act::ForGood, RemovalOutcome::Destroyed, folder_with_link_row},
    {"BlanksToBin", Act::Bin, RemovalOutcome::Recycled, [](auto& d) { return file_row(d, L" a  b c.txt"); }},
    {"TrailingDotToBin", Act::Bin, RemovalOutcome::Failed, [](auto& d) { return trimmed_row(d, L"x.", L"x"); }},
    {"TrailingDotForGood", Act::ForGood, RemovalOutcome::Destroyed,
     [](auto& d) { return trimmed_row(d, L"x.", L"x"); }},
    {"TrailingBlankForGood", Act::ForGood, RemovalOutcome::Destroyed,
     [](auto& d) { return trimmed_row(d, L"y ", L"y"); }},
    {"NonLatinToBin", Act::Bin, RemovalOutcome::Recycled,
     [](auto& d) { return file_row(d, L"\x041E\x0442\x0447\x0451\x0442 \x65E5\x672C.txt"); }},
    {"NonLatinFolderForGood", Act::ForGood, RemovalOutcome::Destroyed,
     [](auto& d) { return folder_row(d, L"\x03A8 \x043F\x0430\x043F\x043A\x0430"); }},
    {"LongPathToBin", Act::Bin, RemovalOutcome::Failed, [](auto& d) { return long_row(d, true); }},
    {"LongPathForGood", Act::ForGood, RemovalOutcome::Destroyed, [](auto& d) { return long_row(d, true); }},
    {"FolderWithLongPathsForGood", Act::ForGood, RemovalOutcome::Destroyed, [](auto& d) { return long_row(d, false); }},
    {"ControlCharacterForGood", Act::ForGood, RemovalOutcome::NotFound, control_character_row},
    {"OtherCaseForGood", Act::ForGood, RemovalOutcome::Destroyed, other_case_row},
    {"FolderNowFileToBin", Act::Bin, RemovalOutcome::Replaced, [](auto& d) { return changed_row(d, true, false); }},
    {"FileNowFolderForGood", Act::ForGood, RemovalOutcome::Replaced,
     [](auto& d) { return changed_row(d, false, false); }},
    {"FolderNowJunctionForGood", Act::ForGood, RemovalOutcome::Replaced,
     [](auto& d) { return changed_row(d, true, true); }},
    {"FolderNowJunctionToBin", Act::Bin, RemovalOutcome::Replaced, [](auto& d) { return changed_row(d, true, true); }},
    {"FileReplacedToBin", Act::Bin, RemovalOutcome::Replaced, [](auto& d) { return replaced_row(d, false); }},
    {"FolderReplacedForGood", Act::ForGood, RemovalOutcome::Replaced, [](auto& d) { return replaced_row(d, true); }},
    {"ParentReplacedToBin", Act::Bin, RemovalOutcome::Replaced, [](auto& d) { return parent_replaced_row(d, false); }},
    {"ParentReplacedForGood", Act::ForGood, RemovalOutcome::Replaced,
     [](auto& d) { return parent_replaced_row(d, true); }},
    {"ParentNowJunctionToBin", Act::Bin, RemovalOutcome::PathChanged, parent_now_junction_row},
    {"ParentNowJunctionForGood", Act::ForGood, RemovalOutcome::PathChanged, parent_now_junction_row},
    {"UnderJunctionForGood", Act::ForGood, RemovalOutcome::PathChanged, under_junction_row},
    {"WithoutIdentityToBin", Act::Bin, RemovalOutcome::Replaced,
     [](auto& d) { return without_identity_row(d, false); }},
    {"WithoutIdentityForGood", Act::ForGood, RemovalOutcome::Replaced,
     [](auto& d) { return without_identity_row(d, true); }},
    {"NulInNameToBin", Act::Bin, RemovalOutcome::NotFound,
     [](auto& d) { return crooked_path_row(d, d + L"\\victim" + NUL_THEN_TAIL, false); }},
    {"NulInNameForGood", Act::ForGood, RemovalOutcome::NotFound,
     [](auto& d) { return crooked_path_row(d, d + L"\\victim" + NUL_THEN_TAIL, true); }},
    {"StreamStepForGood", Act::ForGood, RemovalOutcome::NotFound,
     [](auto& d) { return crooked_path_row(d, d + L"\\victim::$DATA", false); }},
    {"StepUpToBin", Act::Bin, RemovalOutcome::NotFound,
     [](auto& d) { return crooked_path_row(d, d + L"\\sub\\..\\victim", false); }},
    {"StepUpForGood", Act::ForGood, RemovalOutcome::NotFound,
     [](auto& d) { return crooked_path_row(d, d + L"\\sub\\..\\victim", true); }},
    {"HardLinkToBin", Act::Bin, RemovalOutcome::Recycled, hard_link_row},
    {"HardLinkForGood", Act::ForGood, RemovalOutcome::Destroyed, hard_link_row},
    {"GoneAlreadyToBin", Act::Bin, RemovalOutcome::NotFound,
     [](auto& d) { return made(file_target(d + L"\\never"), {}, {}); }},
    {"GoneAlreadyForGood", Act::ForGood, RemovalOutcome::NotFound,
     [](auto& d) { return made(folder_target(d + L"\\never"), {}, {}); }},
    {"ReadOnlyFileToBin", Act::Bin, RemovalOutcome::Recycled, read_only_row},
    {"ReadOnlyFileForGood", Act::ForGood, RemovalOutcome::Destroyed, read_only_row},
};

// Where Wine's Recycle Bin puts entries: the freedesktop trash of the Unix home.
std::optional<std::wstring> wine_bin_files() {
  if (!test::under_wine()) return std::nullopt;
  wchar_t buffer[1024];
  std::wstring out;
  if (const DWORD n = GetEnvironmentVariableW(L"XDG_DATA_HOME", buffer, 1024); n > 0 && n < 1024) {
    out = L"Z:" + std::wstring(buffer) + L"/Trash/files";
  } else if (const DWORD m = GetEnvironmentVariableW(L"WINEHOMEDIR", buffer, 1024); m > 4 && m < 1024) {
    out = std::wstring(buffer + 4) + L"/.local/share/Trash/files";  // past "\\??\\"
  } else {
    return std::nullopt;
  }
  for (wchar_t& c : out) {
    if (c == L'/') c = L'\\';
  }
  return out;
}

std::vector<std::wstring> names_in(const std::wstring& folder) {
  std::vector<std::wstring> out;
  WIN32_FIND_DATAW found;
  HANDLE handle = FindFirstFileW(exact(folder + L"\\*").c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) return out;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") out.push_back(name);
  } while (FindNextFileW(handle, &found));
  FindClose(handle);
  return out;
}

// What came into the bin since it held before.
std::vector<std::wstring> arrivals(const std::wstring& bin, const std::vector<std::wstring>& before) {
  std::vector<std::wstring> out;
  for (const std::wstring& name : names_in(bin)) {
    if (std::find(before.begin(), before.end(), name) == before.end()) out.push_back(name);
  }
  return out;
}

// Removes what Wine's bin received, with its .trashinfo, after the row.
void empty_from_wine_bin(const std::wstring& files, const std::wstring& name) {
  test::remove_exact(files + L"\\" + name);
  const std::wstring info = files.substr(0, files.rfind(L'\\')) + L"\\info\\" + name + L".trashinfo";
  DeleteFileW(exact(info).c_str());
}

class Removal : public testing::TestWithParam<Row> {};

TEST_P(Removal, GoesAsAskedAndTouchesNothingElse) {
  const Row& row = GetParam();
  test::TempDir tmp;
  const std::wstring dir = tmp.path().wstring();
  const test::RemovedAfterwards cleanup(dir);
  ASSERT_TRUE(make_folder(dir + L"\\sentinel") && write_bytes(dir + L"\\sentinel\\s.txt", "sentinel") &&
              make_folder(dir + L"\\sentinel\\deeper") && write_bytes(dir + L"\\sentinel\\deeper\\t.txt", "t"));
  const Made made = row.make(dir);
  if (!made.skip.empty()) GTEST_SKIP() << made.skip;

  const std::optional<std::wstring> bin = wine_bin_files();
  const std::vector<std::wstring> bin_at_start = bin ? names_in(*bin) : std::vector<std::wstring>{};
  for (const std::wstring& first : made.removed_first) {
    const RemovalOutcome done = row.act == Act::Bin ? RemovalOutcome::Recycled : RemovalOutcome::Destroyed;
    ASSERT_EQ(check_then_act(row.act, folder_target(first)).outcome, done);
  }
  const std::vector<std::wstring> bin_before = bin ? names_in(*bin) : std::vector<std::wstring>{};
  if (bin) {
    for (const std::wstring& name : arrivals(*bin, bin_at_start)) empty_from_wine_bin(*bin, name);
  }

  RemovalTarget target = made.target;
  const RemovalCheck check = check_removal(target, 1);
  if (check.refusal) {
    EXPECT_EQ(check.refusal->outcome, row.want) << "the check: " << check.refusal->detail;
    // The removal refuses on its own as well, whoever it is told to expect.
    const std::wstring forged = made.forged_from.empty() ? target.path.native() : made.forged_from;
    target.identity = test::identity_of(forged).value_or(EntryIdentity{});
  } else {
    EXPECT_EQ(check.links, made.links);
    if (!made.without_identity) target.identity = check.identity;
    if (made.meanwhile) {
      ASSERT_TRUE(made.meanwhile()) << "the row could not change the disk after the check";
    }
  }
  std::vector<std::map<std::wstring, std::string>> kept_before;
  for (const std::wstring& kept : made.kept) kept_before.push_back(snapshot(kept));
  const auto sentinel_before = snapshot(dir + L"\\sentinel");
  std::map<std::wstring, std::string> removed_before;
  if (!made.gone.empty()) removed_before = snapshot(made.gone.front());

  const RemovalReport report = act(row.act, target);

  EXPECT_EQ(report.outcome, row.want) << report.detail;
  if (row.want == RemovalOutcome::Failed) {
    EXPECT_FALSE(report.detail.empty());
  }
  for (const std::wstring& gone : made.gone) {
    if (row.want == RemovalOutcome::Recycled || row.want == RemovalOutcome::Destroyed) {
      EXPECT_FALSE(exists(gone)) << display_text(Path(gone));
    } else {
      EXPECT_EQ(snapshot(gone), removed_before) << "touched though refused: " << display_text(Path(gone));
    }
  }
  for (std::size_t i = 0; i < made.kept.size(); ++i) {
    EXPECT_EQ(snapshot(made.kept[i]), kept_before[i]) << display_text(Path(made.kept[i]));
  }
  EXPECT_EQ(snapshot(dir + L"\\sentinel"), sentinel_before);

  // Wine's bin is the Unix home's trash: the entry must be there, whole.
  if (bin && row.want == RemovalOutcome::Recycled && !made.gone.empty()) {
    const std::wstring item = made.gone.front().substr(made.gone.front().rfind(L'\\') + 1);
    const std::vector<std::wstring> arrived = arrivals(*bin, bin_before);
    ASSERT_EQ(arrived.size(), 1u) << "expected one new entry in " << display_text(Path(*bin));
    const std::wstring stem = item.substr(0, item.find(L'.'));
    EXPECT_EQ(arrived.front().substr(0, stem.size()), stem) << display_text(Path(arrived.front()));
    EXPECT_EQ(snapshot(*bin + L"\\" + arrived.front()), removed_before);
    empty_from_wine_bin(*bin, arrived.front());
  }
}

INSTANTIATE_TEST_SUITE_P(Win32, Removal, testing::ValuesIn(ROWS),
                         [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// Refused before the disk is even asked: a missing drive is no NotFound here.
// C:\ is only ever handed to the bin, which refuses a root twice over.
TEST(RemovalWin32, DriveRootsAreRefused) {
  struct Case {
    const wchar_t* path;
    const wchar_t* drive;
    Act act;
  };
  const Case cases[] = {
      {L"Q:\\", L"Q:\\", Act::ForGood}, {L"Q:", L"Q:\\", Act::ForGood}, {L"q:/", L"q:/", Act::Bin},
      {L"Q:\\", L"C:\\", Act::Bin},     {L"C:\\", L"C:\\", Act::Bin},
  };
  for (const Case& c : cases) {
    RemovalTarget target{Path(c.path), true, Path(c.drive), {}};
    const RemovalCheck check = check_removal(target, 1);
    ASSERT_TRUE(check.refusal) << display_text(Path(c.path));
    target.identity = EntryIdentity{1, 1};
    for (const RemovalReport& report : {*check.refusal, act(c.act, target)}) {
      EXPECT_EQ(report.outcome, RemovalOutcome::Failed) << display_text(Path(c.path));
      EXPECT_NE(report.detail.find("корень диска"), std::string::npos) << report.detail;
    }
  }
}

// While a removal holds the way to an entry, no folder on it can be moved, so
// none can be swapped for another folder or a junction; the entry itself stays
// free for the shell to move.
TEST(RemovalWin32, FoldersOnTheWayStayPutWhileHeld) {
  test::TempDir tmp;
  const std::wstring dir = tmp.path().wstring();
  const test::RemovedAfterwards cleanup(dir);
  ASSERT_TRUE(make_folder(dir + L"\\p") && make_folder(dir + L"\\p\\q") && write_bytes(dir + L"\\p\\q\\x", "x"));
  {
    const WayOrRefusal reached = reach_parent(file_target(dir + L"\\p\\q\\x"));
    ASSERT_FALSE(reached.refusal) << reached.refusal->detail;
    EXPECT_FALSE(test::rename_exact(dir + L"\\p", dir + L"\\p2"));
    EXPECT_FALSE(test::rename_exact(dir + L"\\p\\q", dir + L"\\p\\q2"));
    EXPECT_TRUE(test::rename_exact(dir + L"\\p\\q\\x", dir + L"\\p\\q\\y"));
  }
  EXPECT_TRUE(test::rename_exact(dir + L"\\p", dir + L"\\p2"));
}

// Windows refuses to remove a file another program holds open without sharing
// deletion; the file stays whole.
RemovalReport removal_of_held_file(Act a, const std::wstring& path) {
  if (!write_bytes(path, "held")) return {RemovalOutcome::Failed, "the test could not make the file"};
  HANDLE held = CreateFileW(exact(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) return {RemovalOutcome::Failed, "the test could not hold the file open"};
  const RemovalReport report = check_then_act(a, file_target(path));
  CloseHandle(held);
  return report;
}

TEST(RemovalWin32, FileHeldOpenIsInUseForGood) {
  test::TempDir tmp;
  const std::wstring path = tmp.path().wstring() + L"\\held.txt";
  const test::RemovedAfterwards cleanup(tmp.path().wstring());
  const RemovalReport report = removal_of_held_file(Act::ForGood, path);
  EXPECT_EQ(report.outcome, RemovalOutcome::InUse) << report.detail;
  EXPECT_EQ(test::read_bytes(exact(path)), "held");
}

TEST(RemovalWin32, FileHeldOpenIsInUseToBin) {
  test::TempDir tmp;
  const std::wstring path = tmp.path().wstring() + L"\\held.txt";
  const test::RemovedAfterwards cleanup(tmp.path().wstring());
  const RemovalReport report = removal_of_held_file(Act::Bin, path);
  EXPECT_EQ(test::read_bytes(exact(path)), "held");
  // Wine's bin fails on such a file without saying why, and the nuke warning it
  // then asks is answered by no one: nothing is removed, but no InUse either.
  if (test::under_wine() && report.outcome != RemovalOutcome::InUse) {
    GTEST_SKIP() << "Wine's bin gave outcome " << static_cast<int>(report.outcome) << " (" << report.detail
                 << "), not the sharing violation Windows gives";
  }
  EXPECT_EQ(report.outcome, RemovalOutcome::InUse) << report.detail;
}

// Removing a folder for good stops at the file that will not go, and names it.
TEST(RemovalWin32, FolderWithAFileHeldOpenNamesIt) {
  test::TempDir tmp;
  const std::wstring dir = tmp.path().wstring();
  const test::RemovedAfterwards cleanup(dir);
  ASSERT_TRUE(make_folder(dir + L"\\box") && write_bytes(dir + L"\\box\\held.txt", "held"));
  HANDLE held = CreateFileW(exact(dir + L"\\box\\held.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const RemovalReport report = check_then_act(Act::ForGood, folder_target(dir + L"\\box"));
  CloseHandle(held);
  EXPECT_EQ(report.outcome, RemovalOutcome::InUse) << report.detail;
  EXPECT_NE(report.detail.find("held.txt"), std::string::npos) << report.detail;
  EXPECT_EQ(test::read_bytes(exact(dir + L"\\box\\held.txt")), "held");
}

// A 32-bit program names the real System32 as the user saw it: the file there
// goes, the same name in SysWOW64 (where redirection would lead) stays.
TEST(RemovalWin32, System32OfA32BitProgramIsTheRealOne) {
  BOOL wow64 = FALSE;
  if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) {
    GTEST_SKIP() << "only a 32-bit program on 64-bit Windows has System32 redirected";
  }
  wchar_t windows[MAX_PATH];
  const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::wstring name = L"brindlecrest-removal-" + std::to_wstring(std::random_device{}()) + L".txt";
  const std::wstring real = std::wstring(windows) + L"\\Sysnative\\" + name;
  const std::wstring wow = std::wstring(windows) + L"\\SysWOW64\\" + name;
  const std::wstring shown = std::wstring(windows) + L"\\System32\\" + name;
  for (const Act a : {Act::Bin, Act::ForGood}) {
    const test::RemovedAfterwards real_cleanup(real), wow_cleanup(wow);
    ASSERT_TRUE(write_bytes(real, "real system32"));
    ASSERT_TRUE(write_bytes(wow, "syswow64"));
    const std::optional<std::wstring> bin = wine_bin_files();
    const std::vector<std::wstring> bin_before = bin ? names_in(*bin) : std::vector<std::wstring>{};
    const RemovalReport report = check_then_act(a, file_target(shown));
    EXPECT_EQ(report.outcome, a == Act::Bin ? RemovalOutcome::Recycled : RemovalOutcome::Destroyed) << report.detail;
    EXPECT_FALSE(exists(real));
    EXPECT_EQ(test::read_bytes(exact(wow)), "syswow64");
    if (bin && a == Act::Bin) {
      for (const std::wstring& arrived : arrivals(*bin, bin_before)) {
        EXPECT_EQ(test::read_bytes(exact(*bin + L"\\" + arrived)), "real system32");
        empty_from_wine_bin(*bin, arrived);
      }
    }
  }
}

// The bin's own settings for the volume, as Explorer's Properties page writes them.
class BinSettingsOfC {
 public:
  BinSettingsOfC() {
    wchar_t volume[64];
    if (!GetVolumeNameForVolumeMountPointW(L"C:\\", volume, 64)) return;
    const std::wstring name = volume;
    const std::size_t open = name.find(L'{'), close = name.find(L'}');
    if (open == std::wstring::npos || close == std::wstring::npos) return;
    key_ = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\BitBucket\\Volume\\" +
           name.substr(open, close + 1 - open);
    // Kept aside only if the key is ours to make: an existing one is left alone.
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition) !=
        ERROR_SUCCESS) {
      key_.clear();
      return;
    }
    RegCloseKey(key);
    if (disposition != REG_CREATED_NEW_KEY) key_.clear();
  }
  BinSettingsOfC(const BinSettingsOfC&) = delete;
  BinSettingsOfC& operator=(const BinSettingsOfC&) = delete;
  ~BinSettingsOfC() {
    if (!key_.empty()) RegDeleteKeyW(HKEY_CURRENT_USER, key_.c_str());
  }
  bool usable() const { return !key_.empty(); }
  void set(const wchar_t* value, std::optional<DWORD> number) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (number) {
      RegSetValueExW(key, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*number), sizeof(DWORD));
    } else {
      RegDeleteValueW(key, value);
    }
    RegCloseKey(key);
  }

 private:
  std::wstring key_;
};

// No share is reached here: the network rule is asked directly, the volume's
// settings through the check the app makes.
TEST(BinRefusalWin32, NetworkPathsAndTheVolumesSettings) {
  EXPECT_EQ(bin_refusal_of(Path(L"\\\\server\\share\\x"), 1), BinRefusal::NetworkPath);
  EXPECT_EQ(bin_refusal_of(Path(L"\\\\?\\UNC\\server\\share\\x"), 1), BinRefusal::NetworkPath);

  test::TempDir tmp;
  const Path file = tmp.path() / L"f.txt";
  ASSERT_TRUE(write_bytes(file.wstring(), "f"));
  BinSettingsOfC settings;
  if (!settings.usable()) GTEST_SKIP() << "C: has no volume name here, or its bin settings exist already";
  constexpr std::uint64_t MB = 1024 * 1024;
  struct Case {
    std::optional<DWORD> nuke, max_mb;
    std::uint64_t size;
    BinRefusal want;
  };
  const Case cases[] = {
      {{}, {}, 1000 * MB, BinRefusal::None},
      {1, {}, 1, BinRefusal::NoBin},
      {0, {}, 1, BinRefusal::None},
      {0, 10, 10 * MB, BinRefusal::None},
      {0, 10, 10 * MB + 1, BinRefusal::TooLarge},
      {{}, 10, 11 * MB, BinRefusal::TooLarge},
  };
  for (const Case& c : cases) {
    settings.set(L"NukeOnDelete", c.nuke);
    settings.set(L"MaxCapacity", c.max_mb);
    const RemovalCheck check = check_removal(file_target(file.wstring()), c.size);
    ASSERT_FALSE(check.refusal) << check.refusal->detail;
    EXPECT_EQ(check.bin, c.want) << c.nuke.value_or(99) << " " << c.max_mb.value_or(99) << " " << c.size;
  }
}

}  // namespace
}  // namespace bc::platform
