#pragma once
// Native paths and their text. Paths stay lossless (UTF-16 on Windows, bytes on
// POSIX); display text is lossy UTF-8. Comparisons work on whole components.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

using Path = std::filesystem::path;
using NativeChar = Path::value_type;
using NativeString = Path::string_type;
using NativeStringView = std::basic_string_view<NativeChar>;

// Lossy UTF-8 text for one line: unpaired surrogates (Windows) or invalid UTF-8
// (POSIX) become U+FFFD, control characters their pictures ("a\nb" shows "a␊b").
std::string display_text(NativeStringView native);
std::string display_text(const Path& path);

// UTF-8 text to a native path (Windows: UTF-16; POSIX: the bytes unchanged).
Path path_from_utf8(std::string_view utf8);

// The UTF-8 text that path_from_utf8 turns back into exactly this path; none when
// the path is not Unicode text (an unpaired surrogate on Windows, bytes that are
// not UTF-8 on POSIX), as no text names it.
std::optional<std::string> exact_text(const Path& path);

// True when c separates components: both slashes on Windows, '/' on POSIX.
bool is_separator(NativeChar c);

// Equality and prefix by whole components: repeated and trailing separators do
// not count, case matters. "C:\ab" does not start with "C:\a".
bool path_equal(const Path& a, const Path& b);
bool path_starts_with(const Path& path, const Path& prefix);

// The first component as it is written ("C:" for C:\x, "/" for /home), if any.
std::optional<NativeString> first_component(const Path& path);
// The last normal component ("x" for C:\x, none for C:\ or /).
std::optional<NativeString> final_component(const Path& path);
// The path without its last normal component; none when there is none to drop.
std::optional<Path> parent_of(const Path& path);

// One name a folder of this system can list: not empty, not "." or "..", no
// separator and no NUL; on Windows also none of the characters a name cannot
// hold there (control characters, ':' of a drive or stream, and <>"|?*). A path
// read from a file names nothing until each of its steps passes.
bool is_plain_name(NativeStringView name);

// The names that lead from drive to path, each a plain name; none when path is
// not below drive or a step is not plain. Empty for the drive itself.
std::optional<std::vector<NativeString>> steps_below(const Path& drive, const Path& path);

// The name shown for an entry: its final component, else the whole path.
std::string display_name(const Path& path);

// parent joined with one name, with a separator between unless parent ends in one.
Path join(const Path& parent, NativeStringView name);

}  // namespace bc
