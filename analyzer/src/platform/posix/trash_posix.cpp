#include <gio/gio.h>

#include "platform/posix/mount_table.hpp"
#include "platform/posix/trash_check.hpp"

namespace bc::platform {
namespace {

// A GFile released however the call ends.
struct FileRef {
  GFile* file;
  explicit FileRef(const Path& path) : file(g_file_new_for_path(path.c_str())) {}
  FileRef(const FileRef&) = delete;
  FileRef& operator=(const FileRef&) = delete;
  ~FileRef() { g_object_unref(file); }
};

RemovalOutcome outcome_of(const GError& error) {
  if (error.domain != G_IO_ERROR) return RemovalOutcome::Failed;
  switch (error.code) {
    case G_IO_ERROR_NOT_FOUND:
      return RemovalOutcome::NotFound;
    case G_IO_ERROR_PERMISSION_DENIED:
      return RemovalOutcome::AccessDenied;
    // No trash folder usable on the entry's device: GIO never copies across devices.
    case G_IO_ERROR_NOT_SUPPORTED:
      return RemovalOutcome::NotRecyclable;
    case G_IO_ERROR_BUSY:
      return RemovalOutcome::InUse;
    default:
      return RemovalOutcome::Failed;
  }
}

bool on_network_share(const Path& path) {
  const std::optional<MountEntry> mount = mount_holding(path.native(), current_mounts());
  return mount && is_network_fs(mount->fs_type);
}

}  // namespace

// There is no size limit to the freedesktop trash.
BinRefusal bin_refusal(const Path& path, std::uint64_t) {
  const FileRef ref(path);
  GFileInfo* info = g_file_query_info(ref.file, G_FILE_ATTRIBUTE_ACCESS_CAN_TRASH, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS,
                                      nullptr, nullptr);
  const bool can = info && g_file_info_get_attribute_boolean(info, G_FILE_ATTRIBUTE_ACCESS_CAN_TRASH);
  if (info) g_object_unref(info);
  if (can) return BinRefusal::None;
  // A share's own trash folder is used where GIO finds one; only where it does not is the share to blame.
  return on_network_share(path) ? BinRefusal::NetworkPath : BinRefusal::NoBin;
}

RemovalReport move_to_bin(const RemovalTarget& target) {
  const EntryCheck check = check_entry(target);
  if (check.refusal) return *check.refusal;
  const FileRef ref(target.path);
  GError* error = nullptr;
  if (g_file_trash(ref.file, nullptr, &error)) return {RemovalOutcome::Recycled, {}};
  RemovalReport report{outcome_of(*error), error->message ? error->message : ""};
  g_error_free(error);
  return report;
}

}  // namespace bc::platform
