#pragma once
// The texts of the toolbar's disk line.
#include <cstdint>
#include <string>

#include "platform/paths.hpp"

namespace bc {

// Empty when whole is 0; otherwise " · " and part / whole in percent with one
// decimal, e.g. " · 24.0%".
std::string percent_suffix(std::uint64_t part, std::uint64_t whole);

struct DiskLine {
  std::string drive;  // "Диск C:"
  std::string total;  // "Всего: 465 ГБ", or "Всего: —" before any figures
  std::string used;   // "Занято: 112 ГБ · 24.0%"
  std::string free;   // "Свободно: 353 ГБ · 76.0%"
};

// Used space is total minus free, or 0 when free is larger. Before any figures
// (disk_total 0) each reads "—", but the used space the running scan's job has
// found (scan_used, 0 while it has not) shows at once, without a share.
DiskLine disk_line(const Path& drive, std::uint64_t disk_total, std::uint64_t disk_free, std::uint64_t scan_used = 0);

}  // namespace bc
