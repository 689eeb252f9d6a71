/*
 * Builds the disk line's four texts from byte counts, falling back to dashes and the scan's own
 * used space while the total is 0.
 */
#include "app/disk_line.hpp"

#include "app/decimal.hpp"
#include "app/navigation.hpp"
#include "visual/format.hpp"

namespace bc {

std::string percent_suffix(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return {};
  // Divided as doubles, since integer division would give 0 for any part below the whole: 1 of 4
  // gives 25.0.
  const double percent = static_cast<double>(part) / static_cast<double>(whole) * 100.0;
  return " · " + one_decimal(percent) + "%";
}

DiskLine disk_line(const Path& drive, std::uint64_t disk_total, std::uint64_t disk_free, std::uint64_t scan_used) {
  DiskLine line;
  line.drive = "Диск " + drive_label(drive);
  if (disk_total == 0) {
    const std::string none = "—";
    line.total = "Всего: " + none;
    line.used = "Занято: " + (scan_used == 0 ? none : format_size(scan_used));
    line.free = "Свободно: " + none;
    return line;
  }
  // The counts are unsigned: without the comparison, more free than total would wrap round to a
  // huge number.
  const std::uint64_t used = disk_total > disk_free ? disk_total - disk_free : 0;
  line.total = "Всего: " + format_size(disk_total);
  line.used = "Занято: " + format_size(used) + percent_suffix(used, disk_total);
  line.free = "Свободно: " + format_size(disk_free) + percent_suffix(disk_free, disk_total);
  return line;
}

}  // namespace bc
