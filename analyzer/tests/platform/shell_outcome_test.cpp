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

}  // namespace
}  // namespace bc::platform
