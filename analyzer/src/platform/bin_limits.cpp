/*
 * Judges an entry's size against a volume's bin settings, and cuts from a volume name the braced
 * part those settings are stored under.
 */
#include "platform/bin_limits.hpp"

namespace bc::platform {

BinRefusal refusal_from_settings(const BinSettings& settings, std::uint64_t size) {
  if (settings.nuke_on_delete == 1u) return BinRefusal::NoBin;
  // Widened to 64 bits before multiplying, so large limits don't overflow; a size equal to the
  // limit still passes.
  if (settings.max_capacity_mb && size > std::uint64_t{*settings.max_capacity_mb} * 1024 * 1024) {
    return BinRefusal::TooLarge;
  }
  return BinRefusal::None;
}

std::optional<NativeString> volume_guid(NativeStringView volume_name) {
  const NativeString prefix = [] {
    const std::string_view ascii = "\\\\?\\Volume{";
    return NativeString(ascii.begin(), ascii.end());
  }();
  if (volume_name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::size_t close = volume_name.find('}', prefix.size());
  if (close == NativeStringView::npos) return std::nullopt;
  const NativeStringView rest = volume_name.substr(close + 1);
  if (!(rest.empty() || (rest.size() == 1 && rest[0] == '\\'))) return std::nullopt;
  // Starting one before the prefix's end keeps the opening brace: "\\?\Volume{ab}\" has close at
  // 13, giving 4 units, "{ab}".
  return NativeString(volume_name.substr(prefix.size() - 1, close + 2 - prefix.size()));
}

}  // namespace bc::platform
