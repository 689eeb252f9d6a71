/*
 * Makes service mode's decisions as plain functions without system calls, leaving the caller to
 * pass the results on to the Windows API.
 */
#include "entry/service.hpp"

namespace bc {

ControlAnswer answer_control(std::uint32_t control) {
  switch (control) {
    case scm::CONTROL_STOP:
    case scm::CONTROL_SHUTDOWN:
      return {true, scm::NO_ERROR_RESULT};
    case scm::CONTROL_INTERROGATE:
      // The last report (running) stands; nothing is reported again.
      return {false, scm::NO_ERROR_RESULT};
    default:
      return {false, scm::CALL_NOT_IMPLEMENTED};
  }
}

ServiceStatusRecord status_record(std::uint32_t state, std::uint32_t controls_accepted) {
  // Fields not set below stay 0: no error, no check point, no wait hint.
  ServiceStatusRecord record;
  record.service_type = scm::WIN32_OWN_PROCESS;
  record.current_state = state;
  record.controls_accepted = controls_accepted;
  return record;
}

}  // namespace bc
