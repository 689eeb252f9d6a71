#pragma once
// A whole NTFS volume summed from its master file table instead of a directory walk.
#include <functional>
#include <string>
#include <variant>

#include "platform/byte_source.hpp"
#include "tree/scan_progress.hpp"
#include "tree/tree.hpp"

namespace bc::ntfs {

// Why the table could not be used; the caller then walks the directories.
struct Refusal {
  std::string reason;  // one line, for logs and the command-line tool
};

// The same ScanResult a directory walk of the volume's root gives (files, dirs,
// total_size, the largest root children), with root set to root. disk_total,
// disk_free and scan_ms are left for the caller. Anything inconsistent on the
// volume gives a refusal, never a wrong figure. progress, when given, is raised
// as records are read. should_stop, when given, is asked inside every long loop
// (between pieces of at most 4 MiB read and every few records); once it says yes
// the reading ends in a refusal.
std::variant<ScanResult, Refusal> read_volume(platform::ByteSource& volume, const Path& root,
                                              ScanProgress* progress = nullptr,
                                              const std::function<bool()>& should_stop = nullptr);

}  // namespace bc::ntfs
