// The cache and lists readers on any bytes, and the writers' round trips: what
// format_cache writes, parse_cache gives back, child for child; what format_lists
// writes, parse_lists gives back, file for file, however long the paths.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cache/cache_file.hpp"
#include "cache/lists_file.hpp"
#include "fuzz_check.hpp"
#include "platform/utf8.hpp"

namespace {

using namespace bc;

using fuzz::check;

// A path a line can carry: absolute, Unicode text, nothing that breaks a line.
bool plain(std::string_view native) {
  return !native.empty() && native.front() == '/' && native.size() <= MAX_PATH_TEXT && is_valid_utf8(native) &&
         native.find_first_of("\t\n\r") == std::string_view::npos;
}

bool plain_drive(std::string_view native) {
  return plain(native) &&
         native.find_first_not_of("/abcdefghijklmnopqrstuvwxyz0123456789_.-") == std::string_view::npos;
}

bool holds_nul(const Path& path) { return path.native().find(NativeChar{}) != NativeString::npos; }

// Exactly one plain name below the drive.
bool is_child_of(const Path& drive, const Path& path) {
  const auto steps = steps_below(drive, path);
  return steps && steps->size() == 1;
}

// Lines "<drive>/<name><TAB>size<TAB>kind" for a plain drive and a name of ASCII
// letters and digits: no key starts with '/', so each is a child.
std::size_t plain_child_lines(std::string_view text, std::string_view drive) {
  if (!plain_drive(drive)) return 0;
  const std::string_view stem = drive.back() == '/' ? drive.substr(0, drive.size() - 1) : drive;
  constexpr std::string_view NAME_CHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::size_t count = 0;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab > MAX_PATH_TEXT || tab <= stem.size() + 1) continue;
    if (!line.starts_with(stem) || line[stem.size()] != '/') continue;
    const std::string_view name = line.substr(stem.size() + 1, tab - stem.size() - 1);
    if (name.find_first_not_of(NAME_CHARS) != std::string_view::npos) continue;
    if (std::count(line.begin(), line.end(), '\t') == 2) ++count;
  }
  return count;
}

// Whatever the lists file holds, what it gives stays under the drive and bounded.
void read_lists(std::string_view text) {
  const std::optional<CachedLists> cached = parse_lists(text);
  check(cached.has_value() == is_valid_utf8(text), "a lists text is read exactly when it is UTF-8");
  if (!cached) return;
  const std::vector<LargeFile>& largest = cached->lists.largest;
  check(largest.size() <= LARGEST_FILES, "at most LARGEST_FILES files");
  check(std::is_sorted(largest.begin(), largest.end(), ranks_before), "files largest first");
  for (const LargeFile& file : largest) {
    check(!file.path.empty() && file.path.is_relative() && !file.path.has_root_name(), "a file path is relative");
    check(!holds_nul(file.path), "no file path holds a NUL");
    for (const Path& step : file.path) check(is_plain_name(step.native()), "every step of a file path is a plain name");
  }
  check(cached->lists.types.size() <= MAX_FILE_TYPES + 2, "at most the types a scan gives");
  const ListsOwner owner{cached->drive, cached->saved_unix};
  check(parse_lists_of(text, owner) == cached->lists, "the lists of their own cache are the lists read");
  check(!parse_lists_of(text, ListsOwner{owner.drive, owner.saved_unix + 1}), "another scan's lists are not read");
}

void read_anything(std::string_view text) {
  read_lists(text);
  const std::optional<CachedScan> cached = parse_cache(text);
  check(cached.has_value() == is_valid_utf8(text), "a text is read exactly when it is UTF-8");
  if (!cached) return;
  check(cached->children.size() <= MAX_CHILDREN, "at most MAX_CHILDREN children");
  check(cached->children.size() >= std::min(plain_child_lines(text, cached->drive), MAX_CHILDREN),
        "every line of a plain name below the drive is a child, up to MAX_CHILDREN");
  check(cached->drive.size() <= MAX_PATH_TEXT, "no drive longer than any path");
  check(cached->drive.find('\0') == std::string::npos, "no drive holds a NUL");
  const Path drive = path_from_utf8(cached->drive);
  for (const TreeNode& child : cached->children) {
    check(child.path.native().size() <= MAX_PATH_TEXT, "no child path longer than any path");
    check(!holds_nul(child.path), "no child path holds a NUL");
    check(is_child_of(drive, child.path), "every child is one plain name below the drive");
    check(child.children.empty() && !child.loaded && !child.expanded, "children are bare nodes");
  }
  constexpr std::uint64_t now = 1'700'000'000;
  if (is_fresh(*cached, now)) {
    check(!cached->drive.empty(), "a fresh cache has a drive");
    check(cached->saved_unix + CACHE_MAX_AGE >= now && cached->saved_unix <= now + CACHE_MAX_AGE,
          "a fresh cache was saved within a day of now, either way");
  }
}

// A child every writer must keep: a plain path, one plain name below the drive.
bool kept(const Path& drive, const Path& child) { return plain(child.native()) && is_child_of(drive, child); }

bool same_child(const TreeNode& written, const TreeNode& read) {
  return written.path.native() == read.path.native() && written.size == read.size && written.is_dir == read.is_dir &&
         read.name == display_name(read.path);
}

void round_trip(FuzzedDataProvider& in) {
  const std::string drive = in.ConsumeRandomLengthString(64);
  ScanFigures figures;
  figures.disk_total = in.ConsumeIntegral<std::uint64_t>();
  figures.disk_free = in.ConsumeIntegral<std::uint64_t>();
  figures.files = in.ConsumeIntegral<std::uint64_t>();
  figures.dirs = in.ConsumeIntegral<std::uint64_t>();
  figures.scan_ms.hi = in.ConsumeIntegral<std::uint64_t>();
  figures.scan_ms.lo = in.ConsumeIntegral<std::uint64_t>();
  const auto saved_unix = in.ConsumeIntegral<std::uint64_t>();
  TreeNode root = root_node(Path(drive));
  while (in.remaining_bytes() > 0 && root.children.size() < 2 * MAX_CHILDREN) {
    TreeNode child;
    child.path = Path(in.ConsumeRandomLengthString(128));
    child.size = in.ConsumeIntegral<std::uint64_t>();
    child.is_dir = in.ConsumeBool();
    root.children.push_back(std::move(child));
  }

  const std::optional<std::string> text = format_cache(Path(drive), figures, saved_unix, root);
  if (plain_drive(drive)) check(text.has_value(), "a plain drive is written");
  if (!text) return;
  const std::optional<CachedScan> back = parse_cache(*text);
  check(back.has_value(), "the writer writes UTF-8");
  check(back->drive == drive, "the drive reads back");
  check(back->saved_unix == saved_unix && back->figures == figures, "the figures read back");

  // The children read back are the written ones, in order; only children that
  // would not read back as themselves are left out.
  std::size_t next = 0;
  for (const TreeNode& read : back->children) {
    while (next < root.children.size() && !same_child(root.children[next], read)) {
      check(!kept(Path(drive), root.children[next].path), "a plain child is kept");
      ++next;
    }
    check(next < root.children.size(), "every child read back was written");
    ++next;
  }
  if (back->children.size() < MAX_CHILDREN) {
    for (; next < root.children.size(); ++next)
      check(!kept(Path(drive), root.children[next].path), "a plain child is kept");
  }
  // Nine fixed lines, then one line per child: the reader drops none of them.
  std::size_t lines = 0;
  for (char c : *text) lines += c == '\n' ? 1 : 0;
  check(lines == 9 + back->children.size(), "every written child line reads back");
}

// A file path every lists writer must keep: Unicode text without line breaks or
// tabs, each step a plain name.
bool plain_file(std::string_view path) {
  if (path.empty() || !is_valid_utf8(path) || path.find_first_of("\t\n\r") != std::string_view::npos) return false;
  for (;;) {
    const std::size_t slash = path.find('/');
    if (!is_plain_name(path.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

void lists_round_trip(FuzzedDataProvider& in) {
  const auto saved_unix = in.ConsumeIntegral<std::uint64_t>();
  DriveLists lists;
  while (in.remaining_bytes() > 0 && lists.largest.size() < 4) {
    // A piece repeated: paths longer than a line, or a few, from a short input.
    const std::string piece = in.ConsumeRandomLengthString(64);
    const auto length = in.ConsumeIntegralInRange<std::size_t>(0, 3 * LISTS_LINE_PATH_TEXT);
    std::string path = piece;
    while (!piece.empty() && path.size() < length) path += piece;
    lists.largest.push_back(LargeFile{Path(path), in.ConsumeIntegral<std::uint64_t>()});
  }
  std::sort(lists.largest.begin(), lists.largest.end(), ranks_before);
  const std::optional<std::string> text = format_lists(Path("/d"), saved_unix, lists);
  check(text.has_value(), "a plain drive is written");
  check(text->size() <= LISTS_MAX_BYTES, "no lists file larger than the reader reads");
  const std::optional<CachedLists> back = parse_lists(*text);
  check(back.has_value() && back->drive == "/d" && back->saved_unix == saved_unix, "the key lines read back");
  std::vector<LargeFile> kept;
  for (const LargeFile& file : lists.largest) {
    if (plain_file(file.path.native())) kept.push_back(file);
  }
  check(back->lists.largest == kept, "every plain file reads back, in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  read_anything(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider in(data, size);
  round_trip(in);
  FuzzedDataProvider lists_in(data, size);
  lists_round_trip(lists_in);
  return 0;
}
