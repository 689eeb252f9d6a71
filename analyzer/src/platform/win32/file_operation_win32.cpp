/*
 * Sends one entry to the bin through the shell's IFileOperation, with a progress sink that vetoes
 * permanent deletion and records where the item went. The order matters: apartment, operation,
 * flags, sink, item, then the run, and the sink is detached before it goes out of scope. The
 * operation's result and the sink's notes are judged together. An empty return means this
 * interface could not be used, while a report is a final answer.
 */
#include <windows.h>
// The shell's headers after windows.h.
#include <shellapi.h>
#include <sherrors.h>
#include <shobjidl.h>

#include "platform/shell_delete.hpp"
#include "platform/shell_outcome.hpp"
#include "platform/win32/shell_recycle.hpp"
#include "platform/win32/system_error.hpp"

namespace bc::platform {

// The portable headers spell these numbers out themselves; a mismatch with the system's headers
// stops the build here.
static_assert(shell_flag::SILENT == FOF_SILENT && shell_flag::NO_CONFIRMATION == FOF_NOCONFIRMATION &&
              shell_flag::ALLOW_UNDO == FOF_ALLOWUNDO && shell_flag::NO_CONFIRM_MKDIR == FOF_NOCONFIRMMKDIR &&
              shell_flag::NO_ERROR_UI == FOF_NOERRORUI && shell_flag::WANT_NUKE_WARNING == FOF_WANTNUKEWARNING &&
              shell_flag::NO_UI == FOF_NO_UI && shell_flag::RECYCLE_ON_DELETE == FOFX_RECYCLEONDELETE);
static_assert(shell_code::COPY_ACCESS_DENIED_SRC == static_cast<std::uint32_t>(COPYENGINE_E_ACCESS_DENIED_SRC) &&
              shell_code::COPY_PATH_NOT_FOUND_SRC == static_cast<std::uint32_t>(COPYENGINE_E_PATH_NOT_FOUND_SRC) &&
              shell_code::COPY_SHARING_VIOLATION_SRC == static_cast<std::uint32_t>(COPYENGINE_E_SHARING_VIOLATION_SRC));

namespace {

// Calls on this thread's own single-threaded apartment, which the object needs.
class Apartment {
 public:
  Apartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~Apartment() {
    // Only a successful CoInitializeEx is balanced, including S_FALSE for a thread already in such
    // an apartment. After a failure, uninitialising would undo someone else's call.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
  // A thread already in the multi-threaded apartment cannot host the object.
  bool usable() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

// Owns one COM reference and releases it at scope end. put() does not release what is already
// held, so it is for an empty holder only.
template <class T>
class Held {
 public:
  Held() = default;
  ~Held() {
    if (p_ != nullptr) p_->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  T* operator->() const { return p_; }
  T** put() { return &p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

// Sees each item before and after it goes. It refuses an item the shell would
// destroy rather than recycle, and notes whether the item reached the bin: the
// operation's own result does not say where the item went.
class RecycleWatch final : public IFileOperationProgressSink {
 public:
  bool refused = false;
  bool recycled = false;
  // Stays S_OK when PostDeleteItem is never called; recycled, still false, then tells that nothing
  // reached the bin.
  HRESULT delete_result = S_OK;

  // Called before the item is touched. Without this flag the shell is about to delete for good,
  // and the failure returned here stops it.
  HRESULT STDMETHODCALLTYPE PreDeleteItem(DWORD flags, IShellItem*) override {
    if (flags & TSF_DELETE_RECYCLE_IF_POSSIBLE) return S_OK;
    refused = true;
    return HRESULT_FROM_WIN32(ERROR_CANCELLED);
  }
  HRESULT STDMETHODCALLTYPE PostDeleteItem(DWORD, IShellItem*, HRESULT result, IShellItem* in_bin) override {
    delete_result = result;
    // The shell passes the item's new place in the bin, or null when it did not go there.
    recycled = in_bin != nullptr;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IFileOperationProgressSink) {
      *out = static_cast<IFileOperationProgressSink*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the caller's stack for the whole operation.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  // The counts are fixed and nothing is deleted, because the stack owns the object.
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  // The remaining callbacks are required by the interface; S_OK lets the operation go on.
  HRESULT STDMETHODCALLTYPE StartOperations() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FinishOperations(HRESULT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PreRenameItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostRenameItem(DWORD, IShellItem*, LPCWSTR, HRESULT, IShellItem*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PreMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT, IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PreCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT, IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PreNewItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostNewItem(DWORD, IShellItem*, LPCWSTR, LPCWSTR, DWORD, HRESULT, IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UpdateProgress(UINT, UINT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResetTimer() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PauseTimer() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResumeTimer() override { return S_OK; }
};

// A wrapped Win32 error is unwrapped for its text only: 0x80070005 is looked up as 5, while the
// outcome is chosen from the whole code. Other facilities keep the full value for both.
RemovalReport report_of_result(HRESULT result) {
  const auto code = static_cast<std::uint32_t>(result);
  const unsigned long win32 = HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result) : code;
  return {outcome_of_hresult(code), system_error_text(win32)};
}

// Tells an interface that is absent or not implemented from one that tried and failed.
bool not_here(HRESULT result) { return result == E_NOTIMPL || result == REGDB_E_CLASSNOTREG; }

}  // namespace

std::optional<RemovalReport> recycle_with_file_operation(const Path& path) {
  // Declared first so that it is destroyed last: the COM pointers below must be released before
  // the apartment closes.
  Apartment apartment;
  if (!apartment.usable()) return std::nullopt;
  Held<IFileOperation> operation;
  HRESULT result = CoCreateInstance(CLSID_FileOperation, nullptr, CLSCTX_ALL, IID_IFileOperation,
                                    reinterpret_cast<void**>(operation.put()));
  if (FAILED(result)) return std::nullopt;
  result = operation->SetOperationFlags(bin_flags(ShellCall::FileOperation));
  if (not_here(result)) return std::nullopt;
  if (FAILED(result)) return report_of_result(result);

  RecycleWatch watch;
  DWORD cookie = 0;
  result = operation->Advise(&watch, &cookie);
  // Without the watch, a destroyed item could pass for a recycled one.
  if (not_here(result)) return std::nullopt;
  if (FAILED(result)) return report_of_result(result);

  Held<IShellItem> item;
  result = SHCreateItemFromParsingName(path.c_str(), nullptr, IID_IShellItem, reinterpret_cast<void**>(item.put()));
  // This only queues the deletion; nothing on the disk changes until PerformOperations. Each step
  // runs only if the one before succeeded, so result holds the first failure.
  if (SUCCEEDED(result)) result = operation->DeleteItem(item.get(), nullptr);
  if (SUCCEEDED(result)) result = operation->PerformOperations();
  BOOL aborted = FALSE;
  // The abort flag only picks the wording below, so a failed query simply counts as not aborted.
  if (SUCCEEDED(result) && FAILED(operation->GetAnyOperationsAborted(&aborted))) aborted = FALSE;
  operation->Unadvise(cookie);
  // A veto by the watch is an answer about this entry and must be reported, not passed off as a
  // missing interface.
  if (not_here(result) && !watch.refused) return std::nullopt;

  const FileOperationSeen seen{static_cast<std::uint32_t>(result), watch.refused,
                               static_cast<std::uint32_t>(watch.delete_result), watch.recycled};
  const RemovalOutcome outcome = outcome_of_file_operation(seen);
  switch (outcome) {
    case RemovalOutcome::Recycled:
      return RemovalReport{outcome, {}};
    case RemovalOutcome::NotRecyclable:
      return RemovalReport{outcome, "корзина не принимает этот объект"};
    default:
      // The most telling cause comes first: the operation's own failure, then the item's, then an
      // abort. The first two take their outcome from the failing code again, not from the one
      // computed above. The last line is for a run that reported success throughout yet never
      // showed the item in the bin.
      if (FAILED(result)) return report_of_result(result);
      if (FAILED(watch.delete_result)) return report_of_result(watch.delete_result);
      if (aborted) return RemovalReport{outcome, "файловая операция оболочки отменена"};
      return RemovalReport{outcome, "оболочка не сообщила, что объект попал в корзину"};
  }
}

}  // namespace bc::platform
