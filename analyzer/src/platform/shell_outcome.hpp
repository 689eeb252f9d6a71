#pragma once
// What Windows' answers mean for a removal, the shell's and the file system's,
// from plain numbers so every system can test it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/trash.hpp"

namespace bc::platform {

namespace shell_code {
// The file-operation object's own results for its source item.
inline constexpr std::uint32_t COPY_ACCESS_DENIED_SRC = 0x80270021;
inline constexpr std::uint32_t COPY_PATH_NOT_FOUND_SRC = 0x80270023;
inline constexpr std::uint32_t COPY_SHARING_VIOLATION_SRC = 0x80270027;
// The codes the older call gives from its Windows 95 days, beside Win32 errors.
inline constexpr int LEGACY_CANCELLED = 0x75;
inline constexpr int LEGACY_ACCESS_DENIED_SRC = 0x78;
inline constexpr int LEGACY_PATH_TOO_DEEP = 0x79;
inline constexpr int LEGACY_INVALID_FILES = 0x7C;
inline constexpr int LEGACY_FILE_NAME_TOO_LONG = 0x81;
inline constexpr int LEGACY_NOT_FOUND = 0x402;
}  // namespace shell_code

// An HRESULT of the file-operation object or of its item callbacks. Success is
// Failed too: it says nothing of where the item went.
RemovalOutcome outcome_of_hresult(std::uint32_t hr);

// What the file-operation object and our watch on it saw of the one item.
struct FileOperationSeen {
  std::uint32_t result = 0;         // of the operation, or of the first call that failed
  bool refused = false;             // the watch stopped it: the item would have been destroyed
  std::uint32_t delete_result = 0;  // as the item's deletion reported it
  bool in_bin = false;              // the deletion named the item's new place in the bin
};

// Recycled only when the item's deletion named its place in the bin: the
// operation's success alone would also cover an item destroyed outright.
RemovalOutcome outcome_of_file_operation(const FileOperationSeen& seen);

// A nonzero return of the older call.
RemovalOutcome outcome_of_legacy_code(int code);

// What one of the older call's own codes means, for the failure's detail; none
// for a Win32 error code, which the system itself describes.
std::optional<std::string> legacy_code_text(int code);

// A Win32 error code met while reaching or removing an entry.
RemovalOutcome outcome_of_error(std::uint32_t code);

// One folder on the way from the drive's root, opened as itself (a link is not
// followed) from the folder before it: error is the open's Win32 code, 0 when it
// opened, and attributes are then its own. None when the way goes on through it.
std::optional<RemovalOutcome> refusal_of_folder_step(std::uint32_t error, std::uint32_t attributes);

// The entry at the end of the way, opened as itself, against how the user was
// shown it: a folder must be a real folder; anything else, a link of any kind
// included, must be no folder.
std::optional<RemovalOutcome> refusal_of_entry(std::uint32_t error, std::uint32_t attributes, std::uint32_t reparse_tag,
                                               bool shown_as_folder);

// The entry opened once more, for deletion only, while the user is asked: a
// folder whose contents may not change (its permissions, a write-protected
// medium) refuses both the bin and removing for good. Other errors are left to
// the removal itself.
std::optional<RemovalOutcome> refusal_of_delete_access(std::uint32_t error);

// The entry there now against the one found while the user was asked; with
// none kept, nothing may go.
std::optional<RemovalOutcome> refusal_of_identity(const std::optional<EntryIdentity>& chosen,
                                                  const EntryIdentity& found);

// Whether removing for good goes into an entry, as its own open handle tells:
// only a real folder; any reparse point goes as itself, whatever it points at.
bool removal_enters(std::uint32_t attributes);

// Whether a call failed only because the system or its file system does not
// know the information class asked for, or one of its flags: a delete through
// FileDispositionInfoEx, or a listing with file ids, is then tried the older way.
bool information_class_unsupported(std::uint32_t error);

// What the look through the held parent found at the entry's name once the
// shell had returned.
enum class EntryAfterShell : std::uint8_t {
  Gone,        // nothing there, or another entry than the chosen one
  StillThere,  // the chosen entry, by its identity
  Unknown,     // the name could not be looked at
};

// The shell's report as the disk bears it out. unknown_why is the system's text
// of why the name could not be looked at.
RemovalReport settle_shell_report(const RemovalReport& shell, EntryAfterShell seen, const std::string& unknown_why);

}  // namespace bc::platform
