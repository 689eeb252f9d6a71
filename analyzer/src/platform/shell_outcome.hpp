#pragma once
// What the Windows shell's answers mean for a removal, from plain numbers so
// every system can test it.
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

}  // namespace bc::platform
