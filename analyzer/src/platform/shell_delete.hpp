#pragma once
// What the Windows shell is handed to move an entry to the Recycle Bin, worked
// out from plain values so every system can test it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/paths.hpp"

namespace bc::platform {

// The shell's operation flags, as its headers number them.
namespace shell_flag {
inline constexpr std::uint32_t SILENT = 0x0004;
inline constexpr std::uint32_t NO_CONFIRMATION = 0x0010;
inline constexpr std::uint32_t ALLOW_UNDO = 0x0040;
inline constexpr std::uint32_t NO_CONFIRM_MKDIR = 0x0200;
inline constexpr std::uint32_t NO_ERROR_UI = 0x0400;
inline constexpr std::uint32_t WANT_NUKE_WARNING = 0x4000;
inline constexpr std::uint32_t RECYCLE_ON_DELETE = 0x00080000;
inline constexpr std::uint32_t NO_UI = SILENT | NO_CONFIRMATION | NO_ERROR_UI | NO_CONFIRM_MKDIR;
}  // namespace shell_flag

// The file-operation object of Vista and later, or the older call that
// remains where that object does nothing.
enum class ShellCall : std::uint8_t { FileOperation, Legacy };

// Silent, to the bin. The older call knows no recycling flag: where it would
// destroy instead, the nuke warning makes it ask rather than go ahead silently.
std::uint32_t bin_flags(ShellCall call);

// The path the shell must be handed for path. A 32-bit program under WOW64
// names the real System32 as Sysnative, or redirection would turn it into
// SysWOW64 inside the shell; any other path, or any path of a 64-bit program,
// stays as it is. windows_dir is the system's Windows folder ("C:\Windows").
Path shell_path(const Path& path, bool wow64, const Path& windows_dir);

// The older call's list of sources: the one path, ended by two NULs.
NativeString double_nul_list(const Path& path);

// "C:\", "C:" or "\\server\share": a whole volume, which no removal may take.
bool is_volume_root_form(const Path& path);

// Why the shell must not be handed path at all, as a sentence; none when it may.
// It never gets a volume's root, a path it cannot hold (MAX_PATH), nor a name
// ending in a dot or blank, which it would trim and so name another entry.
std::optional<std::string> shell_refusal(const Path& path);

}  // namespace bc::platform
