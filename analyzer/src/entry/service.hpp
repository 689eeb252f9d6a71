#pragma once
// Service mode: under the Windows service control manager a service that reports
// itself running and does nothing until stopped; on POSIX a foreground process
// that waits for SIGTERM or SIGINT. No window, no scan, no cache either way.
#include <cstdint>
#include <string_view>

namespace bc {

inline constexpr std::u16string_view SERVICE_NAME = u"Brindlecrest";

// The service control manager's numbers, kept as plain values so that the
// handler's decisions are testable everywhere (checked against winsvc.h on Windows).
namespace scm {
inline constexpr std::uint32_t CONTROL_STOP = 1;
inline constexpr std::uint32_t CONTROL_INTERROGATE = 4;
inline constexpr std::uint32_t CONTROL_SHUTDOWN = 5;
inline constexpr std::uint32_t NO_ERROR_RESULT = 0;
inline constexpr std::uint32_t CALL_NOT_IMPLEMENTED = 120;
inline constexpr std::uint32_t WIN32_OWN_PROCESS = 0x10;
inline constexpr std::uint32_t STATE_STOPPED = 1;
inline constexpr std::uint32_t STATE_RUNNING = 4;
inline constexpr std::uint32_t ACCEPT_STOP = 1;
inline constexpr std::uint32_t ACCEPT_SHUTDOWN = 4;
}  // namespace scm

// What the control handler does with a control code.
struct ControlAnswer {
  bool stop = false;         // clear the running flag
  std::uint32_t result = 0;  // the handler's return value
};
ControlAnswer answer_control(std::uint32_t control);

// The fields of SERVICE_STATUS, in its order.
struct ServiceStatusRecord {
  std::uint32_t service_type = 0;
  std::uint32_t current_state = 0;
  std::uint32_t controls_accepted = 0;
  std::uint32_t win32_exit_code = 0;
  std::uint32_t service_specific_exit_code = 0;
  std::uint32_t check_point = 0;
  std::uint32_t wait_hint = 0;

  friend bool operator==(const ServiceStatusRecord&, const ServiceStatusRecord&) = default;
};
ServiceStatusRecord status_record(std::uint32_t state, std::uint32_t controls_accepted);

// Runs service mode to its end and gives the process exit code.
int run_service();

}  // namespace bc
