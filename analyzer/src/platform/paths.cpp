/*
 * Works on native paths as text, without asking the disk. parse splits a path into prefix, root
 * and names, and the comparisons and component functions are built on that split, so they agree on
 * what a component is. Conversion to UTF-8 goes through unicode_text; display_text then makes the
 * result fit one line, while exact_text checks that nothing was lost.
 */
#include "platform/paths.hpp"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/utf8.hpp"

namespace bc {
namespace {

constexpr bool WINDOWS_PATHS = Path::preferred_separator == '\\';

// The views point into the string that was parsed, which must outlive this value.
struct Parsed {
  NativeStringView prefix;  // Windows drive or share, as written
  bool has_root = false;
  std::vector<NativeStringView> names;
};

bool ascii_letter(NativeChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of "C:" is 2. For \\server\share\x the first pass stops at 8 and steps over the
// separator, and the second stops at 14, the end of the share. Other paths have no prefix and give
// 0.
std::size_t windows_prefix_length(NativeStringView s) {
  if (s.size() >= 2 && ascii_letter(s[0]) && s[1] == ':') return 2;
  if (s.size() >= 2 && is_separator(s[0]) && is_separator(s[1])) {
    // \\server\share or \\?\C: : the prefix runs through two more components.
    std::size_t i = 2;
    for (int part = 0; part < 2 && i < s.size(); ++part) {
      while (i < s.size() && !is_separator(s[i])) ++i;
      if (part == 0 && i < s.size()) ++i;
    }
    return i;
  }
  return 0;
}

// On POSIX "/a//./b/" gives a root and the names a and b. On Windows "C:x" has a prefix but no
// root, while "C:\x" has both.
Parsed parse(NativeStringView s) {
  Parsed p;
  std::size_t i = 0;
  if constexpr (WINDOWS_PATHS) {
    i = windows_prefix_length(s);
    p.prefix = s.substr(0, i);
  }
  // A share (\\server\share) is rooted whether or not a separator follows.
  if ((i < s.size() && is_separator(s[i])) || (i > 2 && is_separator(s[0]))) p.has_root = true;
  while (i < s.size()) {
    while (i < s.size() && is_separator(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !is_separator(s[i])) ++i;
    const NativeStringView name = s.substr(start, i - start);
    // The empty name is what a trailing separator leaves. ".." stays as a name, since text alone
    // cannot tell where it leads through a link.
    if (!name.empty() && !(name.size() == 1 && name[0] == '.')) p.names.push_back(name);
  }
  return p;
}

bool same_prefix(NativeStringView a, NativeStringView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    NativeChar x = a[i], y = b[i];
    // On Windows a share may be written with either slash, so //server/share and \\server\share
    // match.
    if (is_separator(x) && is_separator(y)) continue;
    // Drive letters name the same drive in either case.
    if (a.size() == 2 && i == 0 && ascii_letter(x) && ascii_letter(y)) {
      // Setting bit 0x20 lowers an ASCII letter: 'C' 0x43 becomes 'c' 0x63. Share names skip this
      // and compare by case.
      x = static_cast<NativeChar>(x | 0x20);
      y = static_cast<NativeChar>(y | 0x20);
    }
    if (x != y) return false;
  }
  return true;
}

std::string unicode_text(NativeStringView native) {
  if constexpr (sizeof(NativeChar) == 2) {
    return utf16_to_utf8_lossy(native);
  } else {
    // The cast keeps this branch valid where NativeChar is two bytes wide: outside a template the
    // branch not taken is still checked.
    return utf8_lossy(std::string_view(reinterpret_cast<const char*>(native.data()), native.size()));
  }
}

}  // namespace

std::string display_text(NativeStringView native) {
  std::string text = unicode_text(native);
  // A newline in a name would break the row it is drawn on, and other control
  // characters draw as nothing: each shows as its picture (U+2400 + c, U+2421).
  // Only bytes below 0x80 can be ASCII in UTF-8, so bytes are looked at alone.
  const auto is_control = [](char c) { return (c > 0 && c < 0x20) || c == 0x7F; };
  if (std::none_of(text.begin(), text.end(), is_control)) return text;
  std::string shown;
  // A picture takes three bytes in place of one, so the spare 8 bytes hold four of them before the
  // string has to grow.
  shown.reserve(text.size() + 8);
  for (const char c : text) {
    if (!is_control(c)) {
      shown += c;
      continue;
    }
    // A newline, 0x0A, becomes U+240A. 0x7F would land on U+247F by the same sum, so it has its
    // own case.
    const char32_t picture = c == 0x7F ? U'\u2421' : U'\u2400' + static_cast<char32_t>(c);
    append_utf8(shown, picture);
  }
  return shown;
}

std::string display_text(const Path& path) { return display_text(NativeStringView(path.native())); }

Path path_from_utf8(std::string_view utf8) {
  if constexpr (sizeof(NativeChar) == 2) {
    return Path(utf8_to_utf16_lossy<NativeChar>(utf8));
  } else {
    return Path(NativeString(utf8.begin(), utf8.end()));
  }
}

std::optional<std::string> exact_text(const Path& path) {
  std::string text = unicode_text(NativeStringView(path.native()));
  // A replaced unit comes back as U+FFFD and differs from the original, while a path that really
  // holds U+FFFD passes. The native strings are compared because Path equality would take "a//b"
  // and "a/b" for the same.
  if (path_from_utf8(text).native() != path.native()) return std::nullopt;
  return text;
}

bool is_separator(NativeChar c) { return c == '/' || c == Path::preferred_separator; }

bool path_equal(const Path& a, const Path& b) {
  const Parsed pa = parse(a.native());
  const Parsed pb = parse(b.native());
  return pa.has_root == pb.has_root && same_prefix(pa.prefix, pb.prefix) && pa.names == pb.names;
}

// A path starts with itself. ".." is compared as a name like the others and not resolved, so
// "/a/../b" starts with "/a".
bool path_starts_with(const Path& path, const Path& prefix) {
  const Parsed p = parse(path.native());
  const Parsed q = parse(prefix.native());
  if (p.has_root != q.has_root || !same_prefix(p.prefix, q.prefix) || q.names.size() > p.names.size()) return false;
  for (std::size_t i = 0; i < q.names.size(); ++i) {
    if (p.names[i] != q.names[i]) return false;
  }
  return true;
}

std::optional<NativeString> first_component(const Path& path) {
  const NativeStringView s = path.native();
  const Parsed p = parse(s);
  if (!p.prefix.empty()) return NativeString(p.prefix);
  // One separator stands for the root however many the path begins with.
  if (p.has_root) return NativeString(1, Path::preferred_separator);
  if (!p.names.empty()) return NativeString(p.names.front());
  return std::nullopt;
}

std::optional<NativeString> final_component(const Path& path) {
  const Parsed p = parse(path.native());
  if (p.names.empty()) return std::nullopt;
  const NativeStringView last = p.names.back();
  // ".." names no entry of its own, so display_name shows the whole path for it.
  if (last.size() == 2 && last[0] == '.' && last[1] == '.') return std::nullopt;
  return NativeString(last);
}

std::optional<Path> parent_of(const Path& path) {
  const NativeStringView s = path.native();
  const Parsed p = parse(s);
  if (p.names.empty()) return std::nullopt;
  const NativeStringView last = p.names.back();
  // The last name is a view into s, so the distance between the two pointers is its position. For
  // "/home/x" that is 6, and dropping the separator leaves "/home"; for "/home" it is 1, which the
  // root keeps, leaving "/". A lone "x" gives an empty path.
  std::size_t end = static_cast<std::size_t>(last.data() - s.data());
  // Drop the separators before the last name, but keep the root's own.
  const std::size_t keep = p.prefix.size() + (p.has_root ? 1 : 0);
  while (end > keep && is_separator(s[end - 1])) --end;
  return Path(NativeString(s.substr(0, end)));
}

std::string display_name(const Path& path) {
  if (auto name = final_component(path)) return display_text(NativeStringView(*name));
  return display_text(path);
}

// An empty parent gets no separator, as that would turn a relative name into one below the root.
Path join(const Path& parent, NativeStringView name) {
  NativeString s = parent.native();
  if (!s.empty() && !is_separator(s.back())) s += Path::preferred_separator;
  s.append(name);
  return Path(std::move(s));
}

}  // namespace bc

namespace bc {

bool is_plain_name(NativeStringView name) {
  if (name.empty() || name == NativeStringView(Path(".").native()) || name == NativeStringView(Path("..").native())) {
    return false;
  }
  static constexpr std::string_view REFUSED_ON_WINDOWS = "<>:\"|?*";
  return std::none_of(name.begin(), name.end(), [](NativeChar c) {
    if (c == 0 || is_separator(c)) return true;
    if (!WINDOWS_PATHS) return false;
    // The whole unit is compared, not its low byte: U+013A ends in 0x3A, the code of ':', yet
    // passes because 0x13A is not below 0x80.
    const auto unit = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<NativeChar>>(c));
    // Only ASCII can be one of them: a letter's low byte is no ':'.
    return unit < 0x20 || (unit < 0x80 && REFUSED_ON_WINDOWS.find(static_cast<char>(unit)) != std::string_view::npos);
  });
}

std::optional<std::vector<NativeString>> steps_below(const Path& drive, const Path& path) {
  // Once this holds, the first names of path are those of drive, so the loop can start right after
  // them.
  if (!path_starts_with(path, drive)) return std::nullopt;
  const Parsed whole = parse(path.native());
  const Parsed top = parse(drive.native());
  std::vector<NativeString> steps;
  for (std::size_t i = top.names.size(); i < whole.names.size(); ++i) {
    // This refuses "..", which the prefix test lets through: "/mnt/../etc" starts with "/mnt" by
    // its names but leads out of it.
    if (!is_plain_name(whole.names[i])) return std::nullopt;
    // Copied, because the parsed names only point into path.
    steps.emplace_back(whole.names[i]);
  }
  return steps;
}

}  // namespace bc
