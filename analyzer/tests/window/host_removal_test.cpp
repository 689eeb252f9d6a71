// The window's host checks the bin and removes beside the window's thread, and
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

TEST(HostRemoval, RemovesForGoodOnAWorkerAndReportsOnce) {
  const test::TempDir tmp;
  const Path file = tmp.path() / "drive" / "gone.bin";
  test::make_file(file, 10);
  window::ImGuiHost host;
  Receiver<platform::RemovalReport> rx = host.remove({file, false, tmp.path() / "drive"}, false);
  const Received<platform::RemovalReport> received = answer_of(rx);
  ASSERT_EQ(received.status, RecvStatus::Message);
  EXPECT_EQ(received.message->outcome, platform::RemovalOutcome::Destroyed) << received.message->detail;
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(answer_of(rx).status, RecvStatus::Closed);
}

TEST(HostRemoval, TheBinCheckAnswersOnce) {
  const test::TempDir tmp;
  const Path file = tmp.path() / "kept.bin";
  test::make_file(file, 10);
  window::ImGuiHost host;
  Receiver<platform::BinRefusal> rx = host.check_bin(DeleteItem{file, false, 10, false});
  const Received<platform::BinRefusal> received = answer_of(rx);
  ASSERT_EQ(received.status, RecvStatus::Message);
  // A file of the temporary folder, on a local disk with a bin (POSIX: the home's or its mount's trash).
  EXPECT_EQ(received.message, platform::BinRefusal::None);
  EXPECT_TRUE(fs::exists(file)) << "asking touches nothing";
  EXPECT_EQ(answer_of(rx).status, RecvStatus::Closed);
}

}  // namespace
}  // namespace bc
