#pragma once
// Whether a volume's Recycle Bin takes an entry, from the settings Windows keeps
// for it, as plain values so every system can test it.
#include <cstdint>
#include <optional>

#include "platform/paths.hpp"
#include "platform/trash.hpp"

namespace bc::platform {

// One volume's bin settings; a value missing from the registry stays unset.
struct BinSettings {
  std::optional<std::uint32_t> nuke_on_delete;  // 1: everything is destroyed at once
  std::optional<std::uint32_t> max_capacity_mb;
};

// Missing values are the system's defaults: the bin is on, with no limit known.
BinRefusal refusal_from_settings(const BinSettings& settings, std::uint64_t size);

// "{...}" of a volume name "\\?\Volume{...}\", under which the registry keeps
// that volume's settings; none for any other form.
std::optional<NativeString> volume_guid(NativeStringView volume_name);

}  // namespace bc::platform
