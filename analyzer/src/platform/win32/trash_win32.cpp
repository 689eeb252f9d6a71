/*
 * Checks a chosen entry, moves it to the Recycle Bin through the shell, or deletes it for good by
 * handle. Each of the three walks down from the drive with reach_parent and then verifies the
 * entry inside its held parent folder. Both removals refuse a target without an identity, which
 * check_removal reads, and compare it again before acting. Redirection is off only within short
 * scopes that end before the shell is called or an error text is looked up.
 */
#include "platform/trash.hpp"

#include <windows.h>

#include "platform/native_files.hpp"
#include "platform/reparse.hpp"
#include "platform/shell_delete.hpp"
#include "platform/shell_outcome.hpp"
#include "platform/win32/removal_check.hpp"
#include "platform/win32/remove_tree.hpp"
#include "platform/win32/shell_recycle.hpp"
#include "platform/win32/system_error.hpp"
#include "platform/win32/wow64.hpp"

namespace bc::platform {
namespace {

constexpr ULONG SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Path windows_folder() {
  wchar_t buffer[MAX_PATH + 1];
  const UINT length = GetSystemWindowsDirectoryW(buffer, MAX_PATH + 1);
  // A result above MAX_PATH is the size needed, not a length; like 0, it gives an empty path.
  if (length == 0 || length > MAX_PATH) return {};
  return Path(std::wstring(buffer, length));
}

// The way to the chosen entry, held, once the entry there has been found to be
// the chosen one; the entry itself is not left open, so the shell can move it.
WayOrRefusal reach_chosen(const RemovalTarget& target) {
  NativeFilesScope native;
  WayOrRefusal reached = reach_parent(target);
  if (!reached.refusal) {
    // Only the refusal is kept: the temporary with the entry's handle dies at the end of this
    // statement, while the folder handles leave in reached.
    reached.refusal = reach_entry(reached.way, target, FILE_READ_ATTRIBUTES, SHARE_ALL, true).refusal;
  }
  return reached;
}

EntryAfterShell look(const Way& way, const EntryIdentity& identity, unsigned long& error) {
  NativeFilesScope native;
  return look_after(way, identity, error);
}

}  // namespace

RemovalCheck check_removal(const RemovalTarget& target, std::uint64_t size) {
  RemovalCheck check;
  std::optional<Verdict> refusal;
  Path reached;
  {
    NativeFilesScope native;
    const WayOrRefusal way = reach_parent(target);
    refusal = way.refusal;
    if (!refusal) {
      // The last argument is false because the identity is being learned here, so there is nothing
      // yet to compare it with.
      const EntryOrRefusal entry = reach_entry(way.way, target, FILE_READ_ATTRIBUTES, SHARE_ALL, false);
      refusal = entry.refusal;
      check.identity = entry.facts.identity;
      check.links = entry.facts.links;
      check.is_link = classify_listed(entry.facts.attributes, entry.facts.reparse_tag) == EntryKind::Link;
      reached = way.way.path;
      if (!refusal) {
        // Asked for deletion only, nothing done: the system grants it as it would grant the removal.
        const Opened for_deletion =
            open_below(way.way.parent(), way.way.name, DELETE | FILE_READ_ATTRIBUTES, SHARE_ALL, 0);
        if (const std::optional<RemovalOutcome> locked = refusal_of_delete_access(for_deletion.error)) {
          refusal = Verdict{*locked, for_deletion.error, {}};
        }
      }
    }
  }
  if (refusal) return {report_of(*refusal), {}, BinRefusal::None, 1};
  check.bin = bin_refusal_of(reached, size);
  return check;
}

RemovalReport move_to_bin(const RemovalTarget& target) {
  if (!target.identity) return {RemovalOutcome::Replaced, {}};
  // The folders above stay held while the shell works: the name it is handed
  // leads to the entry just checked, through no link.
  const WayOrRefusal reached = reach_chosen(target);
  if (reached.refusal) return report_of(*reached.refusal);
  const Way& way = reached.way;
  // Redirection is back on for the shell, so the path is spelled with regard to WOW64 and the
  // Windows folder.
  const Path handed = shell_path(way.path, runs_under_wow64(), windows_folder());
  if (std::optional<std::string> why = shell_refusal(handed)) return {RemovalOutcome::Failed, *why};

  std::optional<RemovalReport> report = recycle_with_file_operation(handed);
  unsigned long error = 0;
  if (!report) {
    // Gone also covers a different entry now at that name, which the older call would otherwise
    // take; Unknown still lets it try.
    if (look(way, *target.identity, error) == EntryAfterShell::Gone) {
      return {RemovalOutcome::Failed, "файловая операция оболочки прервалась"};
    }
    report = recycle_with_legacy_call(handed);
  }
  error = 0;
  // The way is still held, so this looks in the same parent folder the entry was checked in,
  // whatever the shell reported.
  const EntryAfterShell seen = look(way, *target.identity, error);
  return settle_shell_report(*report, seen, seen == EntryAfterShell::Unknown ? system_error_text(error) : "");
}

RemovalReport remove_for_good(const RemovalTarget& target) {
  if (!target.identity) return {RemovalOutcome::Replaced, {}};
  Verdict verdict;
  {
    NativeFilesScope native;
    const WayOrRefusal reached = reach_parent(target);
    if (reached.refusal) {
      verdict = *reached.refusal;
    } else {
      const ACCESS_MASK access = REMOVAL_ACCESS | (target.is_dir ? FILE_LIST_DIRECTORY : 0);
      EntryOrRefusal entry = reach_entry(reached.way, target, access, REMOVAL_SHARE, true);
      // The handle that passed the identity check is the one removed, so no other entry can slip
      // in between; the folders above stay open until the block ends.
      verdict =
          entry.refusal ? *entry.refusal : remove_tree(std::move(entry.entry.handle), entry.facts, reached.way.path);
    }
  }
  return report_of(verdict);
}

}  // namespace bc::platform
