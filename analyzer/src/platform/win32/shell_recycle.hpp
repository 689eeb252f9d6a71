#pragma once
// The two ways of asking the shell to move an entry to the Recycle Bin. Both
// take the path as the shell must see it (platform/shell_delete.hpp).
#include <optional>

#include "platform/trash.hpp"

namespace bc::platform {

// Through the file-operation object, on this thread. None when the object is
// missing or does nothing here (Wine), before anything was touched.
std::optional<RemovalReport> recycle_with_file_operation(const Path& path);

// Through SHFileOperationW. Success only says the call went through: whether
// the entry is gone is for the caller to look.
RemovalReport recycle_with_legacy_call(const Path& path);

}  // namespace bc::platform
