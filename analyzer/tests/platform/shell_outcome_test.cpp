#include "platform/shell_outcome.hpp"

#include <gtest/gtest.h>

namespace bc::platform {
namespace {

TEST(ShellOutcome, FileOperationResults) {
  struct Row {
    std::uint32_t hr;
    RemovalOutcome want;
  };
  const Row rows[] = {
      {0x80070020, RemovalOutcome::InUse},         // sharing violation
      {0x80070021, RemovalOutcome::InUse},         // lock violation
      {0x80270027, RemovalOutcome::InUse},         // the copy engine's sharing violation
      {0x80070005, RemovalOutcome::AccessDenied},  // access denied
      {0x80270021, RemovalOutcome::AccessDenied},  // the copy engine's access denied
      {0x80070002, RemovalOutcome::NotFound},
      {0x80070003, RemovalOutcome::NotFound},
      {0x80270023, RemovalOutcome::NotFound},
      {0x80004004, RemovalOutcome::Failed},  // an abort says nothing by itself of who aborted
      {0x80004001, RemovalOutcome::Failed},
      {0x00000000, RemovalOutcome::Failed},
      {0x00000020, RemovalOutcome::Failed},  // a bare Win32 code is no HRESULT
  };
  for (const Row& r : rows) EXPECT_EQ(outcome_of_hresult(r.hr), r.want) << std::hex << r.hr;
}

TEST(ShellOutcome, RecycledOnlyWhenTheItemsPlaceInTheBinWasNamed) {
  constexpr std::uint32_t OK = 0, CANCELLED = 0x800704C7, ABORT = 0x80004004, SHARING = 0x80270027, DENIED = 0x80070005;
  struct Row {
    FileOperationSeen seen;
    RemovalOutcome want;
  };
  const Row rows[] = {
      {{OK, false, OK, true}, RemovalOutcome::Recycled},
      {{OK, false, OK, false}, RemovalOutcome::Failed},  // gone, but not to the bin
      {{OK, true, OK, false}, RemovalOutcome::NotRecyclable},
      {{CANCELLED, true, OK, false}, RemovalOutcome::NotRecyclable},
      {{ABORT, true, DENIED, false}, RemovalOutcome::NotRecyclable},
      {{ABORT, false, OK, false}, RemovalOutcome::Failed},  // aborted by someone else
      {{SHARING, false, OK, false}, RemovalOutcome::InUse},
      {{OK, false, SHARING, false}, RemovalOutcome::InUse},
      {{OK, false, DENIED, true}, RemovalOutcome::AccessDenied},  // a failed deletion is no recycle
      {{0x80070002, false, OK, false}, RemovalOutcome::NotFound},
      {{0x00000001, false, OK, true}, RemovalOutcome::Recycled},  // S_FALSE is success
  };
  for (const Row& r : rows) {
    EXPECT_EQ(outcome_of_file_operation(r.seen), r.want) << std::hex << r.seen.result << " refused=" << r.seen.refused
                                                         << " " << r.seen.delete_result << " in_bin=" << r.seen.in_bin;
  }
}

TEST(ShellOutcome, OlderCallCodes) {
  struct Row {
    int code;
    RemovalOutcome want;
    bool own_text;
  };
  const Row rows[] = {
      {2, RemovalOutcome::NotFound, false},         {3, RemovalOutcome::NotFound, false},
      {0x402, RemovalOutcome::NotFound, true},      {5, RemovalOutcome::AccessDenied, false},
      {0x78, RemovalOutcome::AccessDenied, true},   {32, RemovalOutcome::InUse, false},
      {33, RemovalOutcome::InUse, false},           {0x75, RemovalOutcome::NotRecyclable, true},
      {1223, RemovalOutcome::NotRecyclable, false}, {0x79, RemovalOutcome::Failed, true},
      {0x7C, RemovalOutcome::Failed, true},         {0x81, RemovalOutcome::Failed, true},
      {0x10074, RemovalOutcome::Failed, true},      {87, RemovalOutcome::Failed, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(outcome_of_legacy_code(r.code), r.want) << std::hex << r.code;
    const std::optional<std::string> text = legacy_code_text(r.code);
    EXPECT_EQ(text.has_value(), r.own_text) << std::hex << r.code;
    if (text) {
      EXPECT_NE(text->find("0x"), std::string::npos) << *text;
    }
  }
  EXPECT_EQ(legacy_code_text(0x7C), "оболочка не приняла путь за файл (код оболочки 0x7C)");
}

// Attributes and reparse tags as Windows gives them.
constexpr std::uint32_t READ_ONLY = 0x1, DIR = 0x10, ARCHIVE = 0x20, REPARSE = 0x400;
constexpr std::uint32_t MOUNT_POINT = 0xA0000003, SYMLINK = 0xA000000C, CLOUD = 0x9000001A;
// Win32 error codes.
constexpr std::uint32_t NOT_FOUND = 2, PATH_NOT_FOUND = 3, DENIED = 5, SHARING = 32, NOT_A_DIRECTORY = 267;

// Junctions and mount points on the way are the rows Wine cannot make on disk.
TEST(RemovalDecisions, FoldersOnTheWayAreRealFoldersOnly) {
  struct Row {
    std::uint32_t error, attributes;
    std::optional<RemovalOutcome> want;
  };
  const Row rows[] = {
      {0, DIR, std::nullopt},
      {0, DIR | READ_ONLY, std::nullopt},
      {0, DIR | REPARSE, RemovalOutcome::PathChanged},  // a junction, a mount point, a folder symlink
      {0, REPARSE, RemovalOutcome::PathChanged},
      {0, ARCHIVE, RemovalOutcome::PathChanged},  // a file where the folder was
      {NOT_A_DIRECTORY, 0, RemovalOutcome::PathChanged},
      {NOT_FOUND, 0, RemovalOutcome::NotFound},
      {PATH_NOT_FOUND, 0, RemovalOutcome::NotFound},
      {DENIED, 0, RemovalOutcome::AccessDenied},
      {SHARING, 0, RemovalOutcome::InUse},  // held by someone who may rename it
      {87, DIR, RemovalOutcome::Failed},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(refusal_of_folder_step(r.error, r.attributes), r.want) << r.error << " " << std::hex << r.attributes;
  }
}

TEST(RemovalDecisions, TheEntryIsOfTheKindShown) {
  struct Row {
    std::uint32_t error, attributes, tag;
    bool shown_as_folder;
    std::optional<RemovalOutcome> want;
  };
  const Row rows[] = {
      {0, DIR, 0, true, std::nullopt},
      {0, ARCHIVE, 0, false, std::nullopt},
      {0, ARCHIVE | READ_ONLY, 0, false, std::nullopt},
      // A link of any kind is shown as no folder and goes as itself.
      {0, DIR | REPARSE, MOUNT_POINT, false, std::nullopt},
      {0, DIR | REPARSE, SYMLINK, false, std::nullopt},
      {0, REPARSE, SYMLINK, false, std::nullopt},
      // A folder that became a junction, a file, or a reparse point the walk passes by.
      {0, DIR | REPARSE, MOUNT_POINT, true, RemovalOutcome::Replaced},
      {0, DIR | REPARSE, SYMLINK, true, RemovalOutcome::Replaced},
      {0, ARCHIVE, 0, true, RemovalOutcome::Replaced},
      {0, DIR | REPARSE, CLOUD, true, RemovalOutcome::Replaced},
      {0, DIR, 0, false, RemovalOutcome::Replaced},
      {0, DIR | REPARSE, CLOUD, false, RemovalOutcome::Replaced},
      {NOT_FOUND, 0, 0, false, RemovalOutcome::NotFound},
      {NOT_FOUND, 0, 0, true, RemovalOutcome::NotFound},
      {DENIED, 0, 0, false, RemovalOutcome::AccessDenied},
      {SHARING, 0, 0, true, RemovalOutcome::InUse},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(refusal_of_entry(r.error, r.attributes, r.tag, r.shown_as_folder), r.want)
        << r.error << " " << std::hex << r.attributes << " " << r.tag << " folder=" << r.shown_as_folder;
  }
}

// Denied deletion, by permissions or a write-protected medium, refuses before
// asking; whatever else an open for deletion meets is left to the removal.
TEST(RemovalDecisions, AFolderThatMayNotChangeIsRefusedBeforeAsking) {
  struct Row {
    std::uint32_t error;
    std::optional<RemovalOutcome> want;
  };
  const Row rows[] = {
      {0, std::nullopt},
      {5, RemovalOutcome::FolderLocked},   // access denied
      {19, RemovalOutcome::FolderLocked},  // write-protected
      {32, std::nullopt},                  // in use: the removal says so
      {2, std::nullopt},                   // gone: the removal finds it gone
  };
  for (const Row& r : rows) EXPECT_EQ(refusal_of_delete_access(r.error), r.want) << r.error;
}

TEST(RemovalDecisions, OnlyTheChosenEntryGoes) {
  const EntryIdentity chosen{0x1234ABCD, 0x0005000000000042};
  struct Row {
    std::optional<EntryIdentity> kept;
    EntryIdentity found;
    std::optional<RemovalOutcome> want;
  };
  const Row rows[] = {
      {chosen, chosen, std::nullopt},
      {std::nullopt, chosen, RemovalOutcome::Replaced},
      {chosen, {0x1234ABCD, 0x0006000000000042}, RemovalOutcome::Replaced},  // the index reused by another
      {chosen, {0x1234ABCE, 0x0005000000000042}, RemovalOutcome::Replaced},  // the same index on another volume
      {EntryIdentity{}, EntryIdentity{}, std::nullopt},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(refusal_of_identity(r.kept, r.found), r.want) << std::hex << r.found.volume << " " << r.found.file;
  }
}

// Decided from the entry's own handle: a folder the listing showed is not
// entered once it is a junction, and one the listing showed as a file is.
TEST(RemovalDecisions, OnlyRealFoldersAreEntered) {
  struct Row {
    std::uint32_t attributes;
    bool want;
  };
  const Row rows[] = {
      {DIR, true}, {DIR | READ_ONLY, true}, {DIR | REPARSE, false}, {REPARSE, false}, {ARCHIVE, false}, {0, false},
  };
  for (const Row& r : rows) EXPECT_EQ(removal_enters(r.attributes), r.want) << std::hex << r.attributes;
}

TEST(RemovalDecisions, TheOlderWayOnlyWhereTheNewerIsUnknown) {
  struct Row {
    std::uint32_t error;
    bool want;
  };
  const Row rows[] = {
      {87, true},         {50, true},       {1, true},    {120, true},  // unknown class or flags
      {DENIED, false},    {SHARING, false}, {145, false},               // refused, in use, folder not empty
      {NOT_FOUND, false},
  };
  for (const Row& r : rows) EXPECT_EQ(information_class_unsupported(r.error), r.want) << r.error;
}

TEST(RemovalDecisions, TheShellsWordAgainstTheDisk) {
  using enum EntryAfterShell;
  const RemovalReport recycled{RemovalOutcome::Recycled, {}};
  const RemovalReport in_use{RemovalOutcome::InUse, "busy"};
  struct Row {
    RemovalReport shell;
    EntryAfterShell seen;
    RemovalOutcome want;
    const char* detail;  // a part of the detail
  };
  const Row rows[] = {
      {recycled, Gone, RemovalOutcome::Recycled, ""},
      {recycled, StillThere, RemovalOutcome::Failed, "объект на месте"},
      {recycled, Unknown, RemovalOutcome::Failed, "the reason"},
      {in_use, StillThere, RemovalOutcome::InUse, "busy"},
      {in_use, Unknown, RemovalOutcome::InUse, "busy"},
      {in_use, Gone, RemovalOutcome::Failed, "уже нет"},
      {{RemovalOutcome::NotRecyclable, "корзина"}, StillThere, RemovalOutcome::NotRecyclable, "корзина"},
  };
  for (const Row& r : rows) {
    const RemovalReport settled = settle_shell_report(r.shell, r.seen, "the reason");
    EXPECT_EQ(settled.outcome, r.want) << static_cast<int>(r.shell.outcome) << " " << static_cast<int>(r.seen);
    EXPECT_NE(settled.detail.find(r.detail), std::string::npos) << settled.detail;
  }
}

}  // namespace
}  // namespace bc::platform
