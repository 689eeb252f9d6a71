#include "platform/native_files.hpp"

namespace bc::platform {

// No system redirects a program's file access by its word size here.
NativeFilesScope::NativeFilesScope() = default;
NativeFilesScope::~NativeFilesScope() = default;

}  // namespace bc::platform
