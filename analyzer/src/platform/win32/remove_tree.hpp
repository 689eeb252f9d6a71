#pragma once
// Removing an entry for good without the shell: a link, junction or mount point
// goes as itself and is never entered; a folder goes with everything below it.
#include "platform/trash.hpp"

namespace bc::platform {

// Stops at the first entry that will not go, named in the report's detail.
RemovalReport remove_tree(const Path& path);

}  // namespace bc::platform
