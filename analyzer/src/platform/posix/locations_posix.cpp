#include <cstdlib>

#include "platform/system.hpp"

namespace bc::platform {
namespace {

// Relative values are ignored, as the XDG base directory rules ask.
std::optional<Path> absolute_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return Path(value);
}

}  // namespace

std::optional<Path> user_cache_dir() {
  if (auto xdg = absolute_env("XDG_CACHE_HOME")) return xdg;
  if (auto home = absolute_env("HOME")) return join(*home, ".cache");
  return std::nullopt;
}

std::optional<NativeString> drive_component(const Path& path) {
  if (path.empty()) return std::nullopt;
  return path.native();
}

}  // namespace bc::platform
