#pragma once
// What one name of a POSIX folder listing becomes in the walk.
#include <sys/stat.h>

#include <cstdint>
#include <optional>

#include "platform/dir_reader.hpp"

namespace bc::platform {

// type is the listing's d_type; st the entry's lstat, or null when lstat failed
// with error. None when the entry is left out.
std::optional<ListedEntry> listed_entry(unsigned char type, const struct stat* st, int error);

}  // namespace bc::platform
