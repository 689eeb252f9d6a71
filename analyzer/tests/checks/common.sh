# Sourced by the checks beside it: their working folder, displays, Wine prefixes,
# cache files and the verdict. A check exits 0 when it passed, 1 when it failed,
# and 77 (ctest's skipped) with a "skipped: REASON" line when nothing it was asked
# to check could run here.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
checks="$root/analyzer/tests/checks"
wine64="$root/scripts/wine64"
. "$root/scripts/wine-env"

failures=0
checked=0
skipped=()
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# One part of the check runs; another may still be skipped.
checking() { checked=$((checked + 1)); }
skip_part() { echo "skipped: $*"; skipped+=("$*"); }
skip() { echo "skipped: $*"; exit 77; }
need_command() { command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed${2:+ ($2)}"; }

# Failed if anything failed; skipped if every part was; else passed, saying $1.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  if [ "$checked" -eq 0 ] && [ ${#skipped[@]} -gt 0 ]; then
    exit 77
  fi
  echo "$1"
}

# A temporary folder, and the background programs ended with it at exit (after
# the commands given to at_exit).
work="$(mktemp -d)"
pids=()
exit_hooks=()
at_exit() { exit_hooks+=("$*"); }
end_work() {
  local hook pid
  for hook in "${exit_hooks[@]}"; do eval "$hook"; done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap end_work EXIT

# The OpenGL driver keeps allocations until exit; in sanitizer builds they are not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Starts Xvfb on a display no one uses (further arguments go to Xvfb) and sets
# $display to it once it answers. $1 names its logs.
start_xvfb() {
  local name="$1"
  shift
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$work/$name.display" 2>"$work/$name.xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/$name.display" ] && break; sleep 0.1; done
  if [ ! -s "$work/$name.display" ]; then
    echo "Xvfb did not start ($name)" >&2
    cat "$work/$name.xvfb.log" >&2
    exit 1
  fi
  display=":$(head -n1 "$work/$name.display")"
}

# A window manager on $DISPLAY, so windows are framed and closed as a user would.
start_window_manager() {
  openbox >"$work/wm${DISPLAY#:}.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
}

# The project's Wine prefix, or the one at $1 (absolute), made when missing.
use_wine_prefix() { wine_env "$@"; }

# Waits for the prefix's programs to end; a program still running a minute later
# (a window a failed check never closed) is ended, so a failure cannot hang the run.
wine_settle() { timeout 60 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null || true; }

# A cache written now for drive $2 in ProgramData $1: the window shows it at once.
# The rest are the drive's folders and their sizes (NAME SIZE ...); a swap file
# comes last.
fresh_cache() {
  local dir="$1/Brindlecrest" drive="$2"
  shift 2
  mkdir -p "$dir"
  {
    echo "# Brindlecrest config v1"
    echo "saved_unix = $(date +%s)"
    echo "drive = $drive"
    echo "disk_total = 536870912000"
    echo "disk_free = 408021893120"
    echo "files = 482113"
    echo "dirs = 61204"
    echo "scan_ms = 83456"
    echo "# children: path<TAB>size<TAB>D|F"
    while [ $# -ge 2 ]; do
      printf '%s\t%s\tD\n' "$drive$1" "$2"
      shift 2
    done
    printf '%s\t%s\tF\n' "${drive}swapfile" 1073741824
  } >"$dir/config"
}

# The program's window on $DISPLAY, if there is one.
window_id() {
  { xdotool search --name '^Brindlecrest$' 2>/dev/null || true; } | head -n1
}
