/*
 * Runs the process as a Windows service. run_service gives the main thread to the dispatcher,
 * which starts service_main on a thread of its own; that one registers the handler, reports
 * running and polls a flag. Controls arrive in control_handler on the dispatcher's thread, and a
 * stop or shutdown clears the flag, which is why it is atomic. service_main then reports stopped,
 * which lets the dispatcher return.
 */
#include <windows.h>

#include <atomic>
#include <string>

#include "entry/failure.hpp"
#include "entry/service.hpp"

namespace bc {

static_assert(scm::CONTROL_STOP == SERVICE_CONTROL_STOP && scm::CONTROL_SHUTDOWN == SERVICE_CONTROL_SHUTDOWN &&
              scm::CONTROL_INTERROGATE == SERVICE_CONTROL_INTERROGATE);
static_assert(scm::NO_ERROR_RESULT == NO_ERROR && scm::CALL_NOT_IMPLEMENTED == ERROR_CALL_NOT_IMPLEMENTED);
static_assert(scm::WIN32_OWN_PROCESS == SERVICE_WIN32_OWN_PROCESS && scm::STATE_RUNNING == SERVICE_RUNNING &&
              scm::STATE_STOPPED == SERVICE_STOPPED);
static_assert(scm::ACCEPT_STOP == SERVICE_ACCEPT_STOP && scm::ACCEPT_SHUTDOWN == SERVICE_ACCEPT_SHUTDOWN);

namespace {

// Lives for the whole process: the handler may still be called after service_main returned.
std::atomic<bool> running{false};

// Built once and kept, so the c_str() pointers handed to the system stay valid.
const std::wstring& service_name() {
  static const std::wstring name(SERVICE_NAME.begin(), SERVICE_NAME.end());
  return name;
}

DWORD WINAPI control_handler(DWORD control, DWORD /*event_type*/, LPVOID /*event_data*/, LPVOID context) {
  const ControlAnswer answer = answer_control(control);
  // context is the address of running, passed at registration.
  if (answer.stop) static_cast<std::atomic<bool>*>(context)->store(false);
  return answer.result;
}

bool report_status(SERVICE_STATUS_HANDLE handle, DWORD state, DWORD controls_accepted) {
  const ServiceStatusRecord record = status_record(state, controls_accepted);
  SERVICE_STATUS status{};
  status.dwServiceType = record.service_type;
  status.dwCurrentState = record.current_state;
  status.dwControlsAccepted = record.controls_accepted;
  status.dwWin32ExitCode = record.win32_exit_code;
  status.dwServiceSpecificExitCode = record.service_specific_exit_code;
  status.dwCheckPoint = record.check_point;
  status.dwWaitHint = record.wait_hint;
  return SetServiceStatus(handle, &status) != FALSE;
}

// Every failure in here is silent: the service control manager shows the state.
void WINAPI service_main(DWORD /*argc*/, LPWSTR* /*argv*/) {
  // Set before the handler exists: set afterwards, it could overwrite a stop that had just
  // arrived, and the loop would never end.
  running.store(true);
  const SERVICE_STATUS_HANDLE handle = RegisterServiceCtrlHandlerExW(service_name().c_str(), control_handler, &running);
  if (handle == nullptr) return;
  if (!report_status(handle, SERVICE_RUNNING, SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN)) return;
  while (running.load()) Sleep(500);
  report_status(handle, SERVICE_STOPPED, 0);
}

}  // namespace

int run_service() {
  SERVICE_TABLE_ENTRYW table[] = {
      {const_cast<LPWSTR>(service_name().c_str()), service_main},
      {nullptr, nullptr},
  };
  // Blocks until the service has stopped; it fails when the process was not started by the service
  // control manager, for example from a console.
  if (!StartServiceCtrlDispatcherW(table)) return report_failure("service", "IO error in winapi call");
  return 0;
}

}  // namespace bc
