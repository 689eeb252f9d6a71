/*
 * Accepts two address forms and gives none for the rest, a lone "@" included.
 */
#include "entry/notify_socket.hpp"

namespace bc {

std::optional<std::string> notify_socket_path(std::string_view value) {
  if (value.size() >= 2 && value.front() == '@') {
    // An abstract name needs no terminator, so it may fill all 108 bytes.
    if (value.size() > SUN_PATH_SIZE) return std::nullopt;
    std::string path(1, '\0');
    path += value.substr(1);
    return path;
  }
  if (!value.empty() && value.front() == '/' && value.size() < SUN_PATH_SIZE) return std::string(value);
  return std::nullopt;
}

}  // namespace bc
