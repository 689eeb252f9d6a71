/*
 * Turns the numbers Windows gives back during a removal into outcomes the program can report.
 * HRESULTs and plain Win32 errors end in one shared table, while the older shell call has its own,
 * since its codes overlap Win32 numbers. The refusal functions judge an entry step by step, and an
 * empty result means the removal may go on. Last, the shell's report is weighed against what is
 * found at the entry's old place. No state is kept between calls.
 */
#include "platform/shell_outcome.hpp"

#include "platform/reparse.hpp"

namespace bc::platform {
namespace {

// Win32 error codes, and the HRESULT that wraps one.
constexpr std::uint32_t INVALID_FUNCTION = 1, FILE_NOT_FOUND = 2, PATH_NOT_FOUND = 3, ACCESS_DENIED = 5,
                        WRITE_PROTECT = 19, SHARING_VIOLATION = 32, LOCK_VIOLATION = 33, NOT_SUPPORTED = 50,
                        INVALID_PARAMETER = 87, CALL_NOT_IMPLEMENTED = 120, NOT_A_DIRECTORY = 267, CANCELLED = 1223;
// Needs a code that fits the low 16 bits: 32 becomes 0x80070020. Being constexpr lets it serve in
// case labels.
constexpr std::uint32_t from_win32(std::uint32_t code) { return 0x80070000u | code; }

}  // namespace

RemovalOutcome outcome_of_hresult(std::uint32_t hr) {
  using namespace shell_code;
  switch (hr) {
    case from_win32(SHARING_VIOLATION):
    case from_win32(LOCK_VIOLATION):
    case COPY_SHARING_VIOLATION_SRC:
      return RemovalOutcome::InUse;
    case from_win32(ACCESS_DENIED):
    case COPY_ACCESS_DENIED_SRC:
      return RemovalOutcome::AccessDenied;
    case from_win32(FILE_NOT_FOUND):
    case from_win32(PATH_NOT_FOUND):
    case COPY_PATH_NOT_FOUND_SRC:
      return RemovalOutcome::NotFound;
    default:
      return RemovalOutcome::Failed;
  }
}

// The order decides: a refusal wins over any failing code beside it, and the operation's result
// over the item's. The top bit marks a failed HRESULT, so nonzero success codes still go on to the
// bin check.
RemovalOutcome outcome_of_file_operation(const FileOperationSeen& seen) {
  const auto failed = [](std::uint32_t hr) { return (hr & 0x80000000u) != 0; };
  if (seen.refused) return RemovalOutcome::NotRecyclable;
  if (failed(seen.result)) return outcome_of_hresult(seen.result);
  if (failed(seen.delete_result)) return outcome_of_hresult(seen.delete_result);
  return seen.in_bin ? RemovalOutcome::Recycled : RemovalOutcome::Failed;
}

// Where the numbers clash, the shell's meaning wins: 0x78 is also Win32 error 120, yet here it
// means access denied.
RemovalOutcome outcome_of_legacy_code(int code) {
  using namespace shell_code;
  switch (code) {
    case static_cast<int>(SHARING_VIOLATION):
    case static_cast<int>(LOCK_VIOLATION):
      return RemovalOutcome::InUse;
    case static_cast<int>(ACCESS_DENIED):
    case LEGACY_ACCESS_DENIED_SRC:
      return RemovalOutcome::AccessDenied;
    case static_cast<int>(FILE_NOT_FOUND):
    case static_cast<int>(PATH_NOT_FOUND):
    case LEGACY_NOT_FOUND:
      return RemovalOutcome::NotFound;
    // Asked whether to destroy what the bin would not take, the answer was no.
    case LEGACY_CANCELLED:
    case static_cast<int>(CANCELLED):
      return RemovalOutcome::NotRecyclable;
    default:
      return RemovalOutcome::Failed;
  }
}

std::optional<std::string> legacy_code_text(int code) {
  using namespace shell_code;
  const std::string number = " (код оболочки 0x" + [code] {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex;
    // Digits are put in front, lowest first: 0x402 grows as 2, 02, 402. Testing for an empty
    // string gives 0 one digit, and the unsigned cast makes the shift reach zero for negative
    // codes.
    for (unsigned v = static_cast<unsigned>(code); v != 0 || hex.empty(); v >>= 4)
      hex.insert(hex.begin(), DIGITS[v & 0xF]);
    return hex;
  }() + ")";
  switch (code) {
    case LEGACY_PATH_TOO_DEEP:
    case LEGACY_FILE_NAME_TOO_LONG:
      return "путь слишком длинный для оболочки" + number;
    case LEGACY_NOT_FOUND:
      return "оболочка ничего не нашла по этому пути" + number;
    case LEGACY_INVALID_FILES:
      return "оболочка не приняла путь за файл" + number;
    // 0x75 and 0x78 fall in the range below and get the general sentence; 0x402 lies outside it
    // and so needs its own case.
    default:
      // 0x71 to 0xB7 and 0x10000 up are the shell's own; the rest are Win32 errors.
      if ((code >= 0x71 && code <= 0xB7) || code >= 0x10000) {
        return "файловая операция оболочки не удалась" + number;
      }
      return std::nullopt;
  }
}

// Win32 error 5 becomes 0x80070005 and so AccessDenied; 0 gives no reason and is a plain failure.
RemovalOutcome outcome_of_error(std::uint32_t code) {
  return code == 0 ? RemovalOutcome::Failed : outcome_of_hresult(from_win32(code));
}

std::optional<RemovalOutcome> refusal_of_folder_step(std::uint32_t error, std::uint32_t attributes) {
  // A file where a folder was leads nowhere the user saw.
  if (error == NOT_A_DIRECTORY) return RemovalOutcome::PathChanged;
  if (error != 0) return outcome_of_error(error);
  // Attributes count only once the open has succeeded, hence after both error tests.
  if ((attributes & ATTRIBUTE_REPARSE_POINT) || !(attributes & ATTRIBUTE_DIRECTORY)) return RemovalOutcome::PathChanged;
  return std::nullopt;
}

std::optional<RemovalOutcome> refusal_of_entry(std::uint32_t error, std::uint32_t attributes, std::uint32_t reparse_tag,
                                               bool shown_as_folder) {
  if (error != 0) return outcome_of_error(error);
  const EntryKind now = classify_listed(attributes, reparse_tag);
  // A reparse point on a folder that is no name surrogate is classed Skip, which matches neither
  // side, so it is refused however it was shown. A junction is a Link and passes only when not
  // shown as a folder.
  const bool same = shown_as_folder ? now == EntryKind::Dir : now == EntryKind::File || now == EntryKind::Link;
  if (!same) return RemovalOutcome::Replaced;
  return std::nullopt;
}

// Access denied means a locked folder here, not AccessDenied as in the shared table.
std::optional<RemovalOutcome> refusal_of_delete_access(std::uint32_t error) {
  if (error == ACCESS_DENIED || error == WRITE_PROTECT) return RemovalOutcome::FolderLocked;
  return std::nullopt;
}

std::optional<RemovalOutcome> refusal_of_identity(const std::optional<EntryIdentity>& chosen,
                                                  const EntryIdentity& found) {
  if (!chosen || *chosen != found) return RemovalOutcome::Replaced;
  return std::nullopt;
}

// A junction (attributes 0x410) gives false; entering it would empty the folder it points at.
bool removal_enters(std::uint32_t attributes) {
  return (attributes & ATTRIBUTE_DIRECTORY) && !(attributes & ATTRIBUTE_REPARSE_POINT);
}

// Access denied is not in this list, so a real refusal is not taken for a missing feature.
bool information_class_unsupported(std::uint32_t error) {
  return error == INVALID_PARAMETER || error == NOT_SUPPORTED || error == INVALID_FUNCTION ||
         error == CALL_NOT_IMPLEMENTED;
}

// Success stands only if the entry is gone. A reported failure stands unless the entry is gone,
// when it becomes Failed and keeps the shell's detail in front.
RemovalReport settle_shell_report(const RemovalReport& shell, EntryAfterShell seen, const std::string& unknown_why) {
  const bool said_done = shell.outcome == RemovalOutcome::Recycled;
  switch (seen) {
    case EntryAfterShell::StillThere:
      if (said_done) return {RemovalOutcome::Failed, "оболочка сообщила об успехе, но объект на месте"};
      return shell;
    case EntryAfterShell::Gone:
      if (said_done) return shell;
      // Failed, so that what is shown is looked at again.
      return {RemovalOutcome::Failed,
              (shell.detail.empty() ? std::string() : shell.detail + "; ") + "объекта на прежнем месте уже нет"};
    case EntryAfterShell::Unknown:
      break;
  }
  // With nothing seen on disk, a failure is passed on as it came, but a success cannot be vouched
  // for.
  if (!said_done) return shell;
  return {RemovalOutcome::Failed, "оболочка сообщила об успехе, но проверить это не удалось: " + unknown_why};
}

}  // namespace bc::platform
