#include <sys/statvfs.h>

#include "platform/volume.hpp"

namespace bc::platform {

std::optional<VolumeFigures> query_volume(const Path& root) {
  // A root that does not exist (any more) still lies on the volume of its
  // nearest existing ancestor, as a drive prefix would on Windows.
  Path probe = root;
  for (;;) {
    struct statvfs st {};
    if (::statvfs(probe.c_str(), &st) == 0) {
      const auto frsize = static_cast<std::uint64_t>(st.f_frsize);
      return VolumeFigures{static_cast<std::uint64_t>(st.f_blocks) * frsize,
                           static_cast<std::uint64_t>(st.f_bfree) * frsize};
    }
    auto parent = parent_of(probe);
    if (!parent || parent->empty()) return std::nullopt;
    probe = *parent;
  }
}

}  // namespace bc::platform
