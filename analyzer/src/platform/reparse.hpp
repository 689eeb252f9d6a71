#pragma once
#include <cstdint>

#include "platform/dir_reader.hpp"

namespace bc::platform {

inline constexpr std::uint32_t ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr std::uint32_t ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr std::uint32_t TAG_NAME_SURROGATE = 0x20000000;

// What a Windows listing's attributes and reparse tag make of an entry: a name
// surrogate (symbolic link, junction, mount point) is a link; any other reparse
// point on a folder (cloud placeholders and the like) is walked past.
constexpr EntryKind classify_listed(std::uint32_t attributes, std::uint32_t reparse_tag) {
  const bool reparse = attributes & ATTRIBUTE_REPARSE_POINT;
  if (reparse && (reparse_tag & TAG_NAME_SURROGATE)) return EntryKind::Link;
  if (attributes & ATTRIBUTE_DIRECTORY) return reparse ? EntryKind::Skip : EntryKind::Dir;
  return EntryKind::File;
}

}  // namespace bc::platform
