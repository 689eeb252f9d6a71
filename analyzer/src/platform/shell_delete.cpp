/*
 * Works out by plain string handling what the Windows shell may be handed for one path, and with
 * which flags. Paths are split into components kept as index ranges, so names can be compared or
 * swapped while the rest of the string stays as written. Nothing is stored and the disk is not
 * touched. The refusal test, the System32 rewrite and the list building do not call one another,
 * so a caller has to apply each of them itself.
 */
#include "platform/shell_delete.hpp"

#include <vector>

namespace bc::platform {
namespace {

// The shell's own path limit, with its terminating NUL.
constexpr std::size_t SHELL_MAX_PATH = 260;

// Windows paths, whichever system reads them: both slashes separate.
bool separates(NativeChar c) { return c == '\\' || c == '/'; }

// Half-open range of indexes, meaningful only with the string it was split from.
struct Component {
  std::size_t begin, end;
};

std::vector<Component> components(NativeStringView s) {
  std::vector<Component> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && separates(s[i])) ++i;
    const std::size_t begin = i;
    while (i < s.size() && !separates(s[i])) ++i;
    if (i > begin) out.push_back({begin, i});
  }
  return out;
}

// Folds ASCII letters only; any other character must match exactly.
NativeChar fold(NativeChar c) { return c >= 'a' && c <= 'z' ? static_cast<NativeChar>(c - 'a' + 'A') : c; }

bool same_name(NativeStringView a, NativeStringView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

NativeString widen(std::string_view ascii) { return NativeString(ascii.begin(), ascii.end()); }

}  // namespace

std::uint32_t bin_flags(ShellCall call) {
  using namespace shell_flag;
  if (call == ShellCall::FileOperation) return NO_UI | ALLOW_UNDO | RECYCLE_ON_DELETE;
  return NO_UI | ALLOW_UNDO | WANT_NUKE_WARNING;
}

Path shell_path(const Path& path, bool wow64, const Path& windows_dir) {
  if (!wow64) return path;
  const NativeStringView s = path.native();
  const NativeStringView dir = windows_dir.native();
  const std::vector<Component> names = components(s);
  const std::vector<Component> dir_names = components(dir);
  // Guarantees a component below the Windows folder, which the index after the loop relies on.
  if (dir_names.empty() || names.size() <= dir_names.size()) return path;
  for (std::size_t i = 0; i < dir_names.size(); ++i) {
    const Component a = names[i], b = dir_names[i];
    if (!same_name(s.substr(a.begin, a.end - a.begin), dir.substr(b.begin, b.end - b.begin))) return path;
  }
  const Component system = names[dir_names.size()];
  if (!same_name(s.substr(system.begin, system.end - system.begin), widen("System32"))) return path;
  NativeString out(s.substr(0, system.begin));
  out += widen("Sysnative");
  out += s.substr(system.end);
  return Path(out);
}

NativeString double_nul_list(const Path& path) {
  NativeString out = path.native();
  out.push_back(NativeChar{0});
  out.push_back(NativeChar{0});
  return out;
}

bool is_volume_root_form(const Path& path) {
  const NativeStringView s = path.native();
  const std::vector<Component> names = components(s);
  const bool unc = s.size() >= 2 && separates(s[0]) && separates(s[1]);
  const bool drive = !names.empty() && names[0].end - names[0].begin == 2 && s[names[0].begin + 1] == ':';
  // No components covers an empty path and a lone slash.
  return names.empty() || (drive && names.size() == 1) || (unc && names.size() <= 2);
}

std::optional<std::string> shell_refusal(const Path& path) {
  if (is_volume_root_form(path)) return "корень диска не удаляется";
  const NativeStringView s = path.native();
  const std::vector<Component> names = components(s);
  if (s.size() >= SHELL_MAX_PATH) return "путь длиннее, чем принимает оболочка (259 знаков)";
  // Folders on the way are checked too, so C:\a.\b is refused, as is any "." or ".." component.
  for (const Component& c : names) {
    const NativeChar last = s[c.end - 1];
    if (last == '.' || last == ' ') return "имя оканчивается точкой или пробелом: оболочка приняла бы его за другое";
  }
  return std::nullopt;
}

}  // namespace bc::platform
