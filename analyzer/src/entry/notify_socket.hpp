#pragma once
// Where a service manager's readiness messages go (the NOTIFY_SOCKET protocol).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

// Size of sockaddr_un::sun_path on Linux.
inline constexpr std::size_t SUN_PATH_SIZE = 108;

// The sun_path bytes for a NOTIFY_SOCKET value: an absolute path as it is (room
// left for its terminator), or "@name" as the abstract name "\0name". None for
// anything else and for names that do not fit.
std::optional<std::string> notify_socket_path(std::string_view value);

}  // namespace bc
