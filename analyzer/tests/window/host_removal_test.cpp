// The window's host checks an entry and removes it beside the window's thread, and
// each worker answers once.
#include <gtest/gtest.h>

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
  Receiver<platform::RemovalCheck> check_rx = host.check_removal(target, 10);
  const Received<platform::RemovalCheck> check = answer_of(check_rx);
  ASSERT_EQ(check.status, RecvStatus::Message);
  ASSERT_FALSE(check.message->refusal) << check.message->refusal->detail;
  // A file of the temporary folder, on a local disk with a bin (POSIX: the home's or its mount's trash).
  EXPECT_EQ(check.message->bin, platform::BinRefusal::None);
  EXPECT_TRUE(fs::exists(file)) << "asking touches nothing";
  EXPECT_EQ(answer_of(check_rx).status, RecvStatus::Closed);

  target.identity = check.message->identity;
  Receiver<platform::RemovalReport> rx = host.remove(target, false);
  const Received<platform::RemovalReport> received = answer_of(rx);
  ASSERT_EQ(received.status, RecvStatus::Message);
  EXPECT_EQ(received.message->outcome, platform::RemovalOutcome::Destroyed) << received.message->detail;
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(answer_of(rx).status, RecvStatus::Closed);
}

}  // namespace
}  // namespace bc
