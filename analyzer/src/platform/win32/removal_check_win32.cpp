#include "platform/win32/removal_check.hpp"

#include <windows.h>
// The native API's types after windows.h.
#include <winternl.h>

#include "platform/shell_delete.hpp"
#include "platform/win32/long_path.hpp"
#include "platform/win32/system_error.hpp"

namespace bc::platform {
namespace {

using NtOpenFileCall = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK, ULONG, ULONG);
using StatusToErrorCall = ULONG(NTAPI*)(NTSTATUS);

// Only the native call opens a name relative to a folder's handle; ntdll is in
// every process, but the import library is not in every toolchain.
struct Native {
  NtOpenFileCall open_file = nullptr;
  StatusToErrorCall error_of = nullptr;
};

template <class Call>
Call native_call(HMODULE module, const char* name) {
  return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const Native& native() {
  static const Native calls = [] {
    Native found;
    if (const HMODULE module = GetModuleHandleW(L"ntdll.dll")) {
      found.open_file = native_call<NtOpenFileCall>(module, "NtOpenFile");
      found.error_of = native_call<StatusToErrorCall>(module, "RtlNtStatusToDosError");
    }
    return found;
  }();
  return calls;
}

constexpr ULONG SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Without FILE_SHARE_DELETE nobody renames or removes a held folder, and a
// folder that keeps its contents cannot be made a junction either.
constexpr ULONG SHARE_HELD = FILE_SHARE_READ | FILE_SHARE_WRITE;
// Reading data is what makes the share mode bind: a handle with attribute
// access alone would hold nothing.
constexpr ACCESS_MASK FOLDER_HELD = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES;

Opened open_drive(const Path& drive) {
  NativeString root = drive.native();
  if (root.size() == 2 && root[1] == L':') root += L'\\';  // "C:" alone is C's current folder
  Opened out;
  // The drive's root as the user scanned it: whatever it is, it is where the way begins.
  const HANDLE handle = CreateFileW(long_form(Path(root)).c_str(), FOLDER_HELD | SYNCHRONIZE, SHARE_ALL, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    out.error = GetLastError();
  } else {
    out.handle = OwnedHandle(handle);
  }
  return out;
}

}  // namespace

RemovalReport report_of(const Verdict& verdict) {
  if (verdict.error == 0) return {verdict.outcome, verdict.detail};
  const std::string text = system_error_text(verdict.error);
  return {verdict.outcome, verdict.detail.empty() ? text : verdict.detail + ": " + text};
}

Opened open_below(HANDLE folder, NativeStringView name, ACCESS_MASK access, ULONG share, ULONG options) {
  Opened out;
  const Native& nt = native();
  if (nt.open_file == nullptr || nt.error_of == nullptr) {
    out.error = ERROR_PROC_NOT_FOUND;
    return out;
  }
  if (name.empty() || name.size() > 0x7FFF) {
    out.error = ERROR_INVALID_NAME;
    return out;
  }
  UNICODE_STRING text;
  text.Buffer = const_cast<wchar_t*>(name.data());
  text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  text.MaximumLength = text.Length;
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK io{};
  HANDLE handle = nullptr;
  const NTSTATUS status = nt.open_file(&handle, access | SYNCHRONIZE, &attributes, &io, share,
                                       options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT);
  if (status < 0) {
    out.error = nt.error_of(status);
    if (out.error == ERROR_SUCCESS) out.error = ERROR_GEN_FAILURE;
    return out;
  }
  out.handle = OwnedHandle(handle);
  return out;
}

unsigned long read_kind(HANDLE entry, EntryFacts& out) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag)) return GetLastError();
  out.attributes = tag.FileAttributes;
  // The tag means nothing on an entry that is no reparse point.
  out.reparse_tag = (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? tag.ReparseTag : 0;
  return ERROR_SUCCESS;
}

unsigned long read_facts(HANDLE entry, EntryFacts& out) {
  if (const unsigned long error = read_kind(entry, out)) return error;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(entry, &info)) return GetLastError();
  out.identity = {info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  // A folder has one name, whatever its link count counts (Wine: its subfolders).
  out.links = removal_enters(out.attributes) ? 1 : info.nNumberOfLinks;
  return ERROR_SUCCESS;
}

WayOrRefusal reach_parent(const RemovalTarget& target) {
  WayOrRefusal out;
  const auto refuse = [&out](RemovalOutcome outcome, unsigned long error, std::string detail) {
    out.refusal = Verdict{outcome, error, std::move(detail)};
    return std::move(out);
  };
  if (is_volume_root_form(target.path)) return refuse(RemovalOutcome::Failed, 0, "корень диска не удаляется");
  if (!path_starts_with(target.path, target.drive)) return refuse(RemovalOutcome::OtherDevice, 0, {});
  // A name no folder can hold (a NUL read from a file, a step up, a stream) names nothing there.
  const std::optional<std::vector<NativeString>> steps = steps_below(target.drive, target.path);
  if (!steps) return refuse(RemovalOutcome::NotFound, 0, {});
  if (steps->empty()) return refuse(RemovalOutcome::Failed, 0, "корень диска не удаляется");

  Opened root = open_drive(target.drive);
  if (root.error != 0) return refuse(outcome_of_error(root.error), root.error, display_text(target.drive));
  out.way.folders.push_back(std::move(root.handle));
  Path at = target.drive;
  for (std::size_t i = 0; i + 1 < steps->size(); ++i) {
    const NativeString& step = (*steps)[i];
    at = join(at, step);
    Opened next = open_below(out.way.parent(), step, FOLDER_HELD, SHARE_HELD, FILE_DIRECTORY_FILE);
    EntryFacts facts;
    unsigned long error = next.error;
    if (error == 0) error = read_kind(next.handle.get(), facts);
    if (const std::optional<RemovalOutcome> refused = refusal_of_folder_step(error, facts.attributes)) {
      return refuse(*refused, error,
                    display_text(at) + (error == 0 ? ": не папка, а ссылка или точка подключения" : ""));
    }
    out.way.folders.push_back(std::move(next.handle));
  }
  out.way.name = steps->back();
  out.way.path = join(at, steps->back());
  return out;
}

EntryOrRefusal reach_entry(const Way& way, const RemovalTarget& target, ACCESS_MASK access, ULONG share, bool chosen) {
  EntryOrRefusal out;
  out.entry = open_below(way.parent(), way.name, access, share, 0);
  unsigned long error = out.entry.error;
  if (error == 0) error = read_facts(out.entry.handle.get(), out.facts);
  if (const std::optional<RemovalOutcome> refused =
          refusal_of_entry(error, out.facts.attributes, out.facts.reparse_tag, target.is_dir)) {
    out.refusal = Verdict{*refused, error, {}};
  } else if (chosen) {
    if (const std::optional<RemovalOutcome> other = refusal_of_identity(target.identity, out.facts.identity)) {
      out.refusal = Verdict{*other, 0, {}};
    }
  }
  if (out.refusal) out.entry.handle.reset();
  return out;
}

EntryAfterShell look_after(const Way& way, const EntryIdentity& identity, unsigned long& error) {
  const Opened now = open_below(way.parent(), way.name, FILE_READ_ATTRIBUTES, SHARE_ALL, 0);
  if (now.error == ERROR_FILE_NOT_FOUND || now.error == ERROR_PATH_NOT_FOUND) return EntryAfterShell::Gone;
  error = now.error;
  EntryFacts facts;
  if (error == 0) error = read_facts(now.handle.get(), facts);
  if (error != 0) return EntryAfterShell::Unknown;
  return facts.identity == identity ? EntryAfterShell::StillThere : EntryAfterShell::Gone;
}

}  // namespace bc::platform
