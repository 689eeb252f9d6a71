/*
 * Gives the drive label of a path and tells whether its parent still lies on the drive, so that
 * going up stops there.
 */
#include "app/navigation.hpp"

#include "platform/system.hpp"

namespace bc {

std::string drive_label(const Path& path) {
  const auto component = platform::drive_component(path);
  return component ? display_text(NativeStringView(*component)) : std::string();
}

bool can_go_up(const Path& current, const Path& drive) {
  if (path_equal(current, drive)) return false;
  const auto parent = parent_of(current);
  return parent && path_starts_with(*parent, drive);
}

}  // namespace bc
