#pragma once
// Whether a scan reads the volume's master file table or walks its folders.
#include <memory>
#include <string_view>

#include "platform/byte_source.hpp"
#include "platform/paths.hpp"

namespace bc {

enum class ScanMethod { Walk, FileTable };

// The file table serves only a whole local NTFS drive whose volume this process
// could open (on Windows that takes administrator rights): it holds the whole
// volume, so a folder scan or any other file system is walked.
ScanMethod choose_scan_method(bool whole_drive_root, std::string_view file_system, bool volume_opened);

// True for a root with no folder name of its own: a drive root such as C:\ or /.
bool is_whole_drive_root(const Path& root);

// The volume holding root, opened for reading its file table when that is how
// root is to be scanned; null when root is to be walked.
std::unique_ptr<platform::ByteSource> open_file_table_volume(const Path& root);

}  // namespace bc
