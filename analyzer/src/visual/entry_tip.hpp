#pragma once
// What the tooltip over an entry says: its whole name, size and share of the
// folder it is shown in, and whether it is a folder.
#include <span>
#include <string>

#include "tree/tree.hpp"

namespace bc {

// Names longer than this are cut with "…": only a damaged cache file holds such
// names, and a tooltip of megabytes would stall every frame it is shown in.
inline constexpr std::size_t TIP_NAME_MAX_BYTES = 1024;

struct EntryTip {
  std::string title;  // "node_modules — 3.2 ГБ · 41.7%"
  std::string kind;   // "папка" or "файл"
};

// entry is one of siblings; its share is taken as the legend takes it, of the siblings' sum.
EntryTip entry_tip(const TreeNode& entry, std::span<const TreeNode> siblings);

}  // namespace bc
