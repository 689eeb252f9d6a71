/*
 * Reports no user cache folder; a path's drive is its first component.
 */
#include "platform/system.hpp"

namespace bc::platform {

std::optional<Path> user_cache_dir() { return std::nullopt; }

std::optional<NativeString> drive_component(const Path& path) { return first_component(path); }

}  // namespace bc::platform
