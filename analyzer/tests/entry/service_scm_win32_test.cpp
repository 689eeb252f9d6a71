// Looks at the service while the service control manager runs it. Only active when
// analyzer/tests/checks/wine-service has registered and started it and names it in
// BC_RUNNING_SERVICE; skipped in ordinary test runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace bc {
namespace {

class RunningService : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, but TearDown still runs,
  // which is why it checks both handles for null.
  void SetUp() override {
    const wchar_t* name = _wgetenv(L"BC_RUNNING_SERVICE");
    if (name == nullptr) GTEST_SKIP() << "no service under test (see analyzer/tests/checks/wine-service)";
    manager_ = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    ASSERT_NE(manager_, nullptr) << GetLastError();
    // Each right serves one call: the status query, the interrogate control and the pause control.
    // Without the pause right the system would deny that request for lack of access, and the pause
    // test would pass without saying anything about the service.
    service_ = OpenServiceW(manager_, name, SERVICE_QUERY_STATUS | SERVICE_INTERROGATE | SERVICE_PAUSE_CONTINUE);
    ASSERT_NE(service_, nullptr) << GetLastError();
  }
  void TearDown() override {
    if (service_ != nullptr) CloseServiceHandle(service_);
    if (manager_ != nullptr) CloseServiceHandle(manager_);
  }

  // Zeroed first, so a failed query yields a record that also fails the state comparison. EXPECT
  // is used because ASSERT cannot return from a function that has a result.
  SERVICE_STATUS_PROCESS status() const {
    SERVICE_STATUS_PROCESS s{};
    DWORD needed = 0;
    EXPECT_TRUE(QueryServiceStatusEx(service_, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&s), sizeof s, &needed))
        << GetLastError();
    return s;
  }

  // Exact equality on the accepted controls means that an additional one, such as pause, fails as
  // well. Checkpoint and wait hint belong to pending states, so a settled running service reports
  // zero for both.
  void expect_running_report() const {
    const SERVICE_STATUS_PROCESS s = status();
    EXPECT_EQ(s.dwServiceType, static_cast<DWORD>(SERVICE_WIN32_OWN_PROCESS));
    EXPECT_EQ(s.dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(s.dwControlsAccepted, static_cast<DWORD>(SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN));
    EXPECT_EQ(s.dwWin32ExitCode, 0u);
    EXPECT_EQ(s.dwServiceSpecificExitCode, 0u);
    EXPECT_EQ(s.dwCheckPoint, 0u);
    EXPECT_EQ(s.dwWaitHint, 0u);
  }

  SC_HANDLE manager_ = nullptr;
  SC_HANDLE service_ = nullptr;
};

TEST_F(RunningService, ReportsRunningAcceptingStopAndShutdown) { expect_running_report(); }

TEST_F(RunningService, InterrogateLeavesTheRunningReport) {
  SERVICE_STATUS s{};
  EXPECT_TRUE(ControlService(service_, SERVICE_CONTROL_INTERROGATE, &s)) << GetLastError();
  // The status is queried afresh instead of trusting s, so the test sees what the manager holds
  // after the control.
  expect_running_report();
}

TEST_F(RunningService, PauseIsRefusedAndTheServiceRunsOn) {
  SERVICE_STATUS s{};
  EXPECT_FALSE(ControlService(service_, SERVICE_CONTROL_PAUSE, &s));
  expect_running_report();
}

}  // namespace
}  // namespace bc
