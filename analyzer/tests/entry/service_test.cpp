/*
 * Checks the parts of service mode that can be tested as plain functions, with no service manager
 * or socket involved. Control codes map to an answer, a state and its accepted controls map to a
 * full status record, and a notify address maps to a socket path or to none. Expected values are
 * mostly literal numbers, so a changed constant is caught as well as changed logic.
 */
#include "entry/service.hpp"

#include <gtest/gtest.h>

#include "entry/notify_socket.hpp"

namespace bc {
namespace {

// An answer has two independent parts: whether to stop, and the result handed back. Only 1 and 5
// stop; 4 also gives 0 but leaves the service running, and the other codes listed give 120 without
// stopping.
TEST(AnswerControl, Table) {
  const struct {
    std::uint32_t control;
    bool stop;
    std::uint32_t result;
  } cases[] = {
      {1, true, 0},                          // stop
      {5, true, 0},                          // shutdown
      {4, false, 0},                         // interrogate: the running report stands
      {2, false, 120},                       // pause
      {3, false, 120},                       // continue
      {6, false, 120},                       // parameter change
      {7, false, 120},                       // net bind add
      {11, false, 120},                      // device event
      {12, false, 120},                      // hardware profile change
      {13, false, 120},                      // power event
      {14, false, 120},                      // session change
      {15, false, 120},                      // pre-shutdown
      {16, false, 120},                      // time change
      {0, false, 120},   {128, false, 120},  // user codes
      {255, false, 120}, {0xFFFFFFFF, false, 120},
  };
  for (const auto& c : cases) {
    const ControlAnswer answer = answer_control(c.control);
    EXPECT_EQ(answer.stop, c.stop) << c.control;
    EXPECT_EQ(answer.result, c.result) << c.control;
  }
}

TEST(StatusRecord, RunningAndStopped) {
  // The accepted controls combine as bits: 1 for stop and 4 for shutdown make the 5 in the third
  // field. Once stopped, the record accepts nothing.
  EXPECT_EQ(status_record(scm::STATE_RUNNING, scm::ACCEPT_STOP | scm::ACCEPT_SHUTDOWN),
            (ServiceStatusRecord{0x10, 4, 5, 0, 0, 0, 0}));
  EXPECT_EQ(status_record(scm::STATE_STOPPED, 0), (ServiceStatusRecord{0x10, 1, 0, 0, 0, 0, 0}));
}

TEST(ServiceName, IsTheProductName) { EXPECT_EQ(SERVICE_NAME, u"Brindlecrest"); }

TEST(NotifySocketPath, Table) {
  using namespace std::string_literals;
  // A file path needs one byte for its terminator, so the longest has SUN_PATH_SIZE - 1
  // characters. An abstract name may fill the whole array, its @ becoming the leading NUL. With a
  // size of 108 the limits would be 107 and 108.
  const std::string longest_path = "/" + std::string(SUN_PATH_SIZE - 2, 'p');
  const std::string longest_abstract = "@" + std::string(SUN_PATH_SIZE - 1, 'a');
  // Expected abstract names use the s suffix because a plain literal would end at its leading NUL
  // and become an empty string.
  const struct {
    std::string value;
    std::optional<std::string> path;
  } cases[] = {
      {"/run/systemd/notify", "/run/systemd/notify"},
      {"@bc-notify", "\0bc-notify"s},
      {"@", std::nullopt},
      {"", std::nullopt},
      {"relative/sock", std::nullopt},
      {"vsock:2:1234", std::nullopt},
      {longest_path, longest_path},
      {longest_path + "p", std::nullopt},  // no room for the terminator
      {longest_abstract, "\0"s + longest_abstract.substr(1)},
      {longest_abstract + "a", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(notify_socket_path(c.value), c.path) << c.value;
}

}  // namespace
}  // namespace bc
