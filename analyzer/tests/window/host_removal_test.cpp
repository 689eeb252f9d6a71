// The window's host checks an entry and removes it beside the window's thread, and
// each worker answers once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/temp_dir.hpp"
#include "window/host.hpp"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Polls as the frames do, until the answer or a minute has passed.
template <class T>
Received<T> answer_of(Receiver<T>& rx) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  Received<T> received = rx.try_recv();
  while (received.status == RecvStatus::Empty && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    received = rx.try_recv();
  }
  return received;
}

// As the window does it: the check finds who the entry is, the removal acts on it.
TEST(HostRemoval, ChecksThenRemovesForGoodOnWorkersEachAnsweringOnce) {
  const test::TempDir tmp;
  const Path drive = tmp.path() / "drive";
  const Path file = drive / "gone.bin";
  test::make_file(file, 10);
  window::ImGuiHost host;
  platform::RemovalTarget target{file, false, drive};
  Receiver<EntryLook> check_rx = host.check_removal(target, 10);
  const Received<EntryLook> look = answer_of(check_rx);
  ASSERT_EQ(look.status, RecvStatus::Message);
  const platform::RemovalCheck& check = look.message->check;
  ASSERT_FALSE(check.refusal) << check.refusal->detail;
  // A file of the temporary folder, on a local disk with a bin (POSIX: the home's or its mount's trash).
  EXPECT_EQ(check.bin, platform::BinRefusal::None);
  EXPECT_FALSE(look.message->contents) << "a file holds nothing";
  EXPECT_TRUE(fs::exists(file)) << "asking touches nothing";
  EXPECT_EQ(answer_of(check_rx).status, RecvStatus::Closed);

  target.identity = check.identity;
  Receiver<platform::RemovalReport> rx = host.remove(target, false);
  const Received<platform::RemovalReport> received = answer_of(rx);
  ASSERT_EQ(received.status, RecvStatus::Message);
  EXPECT_EQ(received.message->outcome, platform::RemovalOutcome::Destroyed) << received.message->detail;
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(answer_of(rx).status, RecvStatus::Closed);
}

// A folder is counted while the user is asked, as its scan would count it.
TEST(HostRemoval, TheCheckCountsWhatAFolderHolds) {
  const test::TempDir tmp;
  const Path drive = tmp.path() / "drive";
  test::make_file(drive / "box" / "a.iso", 10);
  test::make_file(drive / "box" / "b.iso", 20);
  test::make_file(drive / "box" / "in" / "c.txt", 5);
  window::ImGuiHost host;
  Receiver<EntryLook> rx = host.check_removal({drive / "box", true, drive}, 35);
  const Received<EntryLook> look = answer_of(rx);
  ASSERT_EQ(look.status, RecvStatus::Message);
  ASSERT_FALSE(look.message->check.refusal);
  ASSERT_TRUE(look.message->contents);
  EXPECT_EQ(look.message->contents->below, (SubtreeCounts{3, 1}));
  std::vector<FileType> types = look.message->contents->types;
  std::sort(types.begin(), types.end(), [](const FileType& a, const FileType& b) { return a.name < b.name; });
  EXPECT_EQ(types, (std::vector<FileType>{{"iso", {2, 30}}, {"txt", {1, 5}}}));
}

}  // namespace
}  // namespace bc
