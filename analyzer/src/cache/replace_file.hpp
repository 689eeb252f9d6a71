#pragma once
// Writing a file of the program's data folder so that a reader finds the old
// file or the new one, never a torn one.
#include <string_view>

#include "platform/paths.hpp"

namespace bc {

// Creates the folder when missing, writes text beside file under a name no other
// writer picks and renames it over file. False on any failure, leaving file as it was.
bool replace_file(const Path& file, std::string_view text);

}  // namespace bc
