#!/usr/bin/env bash
# End-to-end, under a window manager (openbox): two running copies of pelfin on one work.
# The second asks whether to bring the first one's window forward or to open the work
# read-only; a read-only work is saved under a new name; the recent list keeps the works
# both copies saved; a file that is no work says which file and why.
# Usage (inside tests/e2e_support/session.sh): two_copies_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
source "$(dirname "$0")/../e2e_support/lib.sh"
for tool in openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps installs openbox and x11-utils)"; exit 77
  fi
done
# A window manager, as on a pupil's desktop: it decides whether a window may come forward.
openbox >"$WORK/openbox.txt" 2>&1 &
WM=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true 30 wm_running || { echo "FAIL: openbox did not start"; cat "$WORK/openbox.txt"; exit 1; }

"$BIN/pelfin-cli" new --type 2 -o "$WORK/a.idd" >/dev/null || { fail "pelfin-cli new"; finish; exit; }
printf 'ただのメモです\n' >"$WORK/notes.txt"
settings="$HOME/.config/Local AppWizard-Generated Applications/Pelfin.conf"

# copy VAR ARGS...: another pelfin in the background, its process id in VAR.
copy() { local var=$1; shift; "$BIN/pelfin" "$@" >>"$WORK/out.txt" 2>&1 & printf -v "$var" %s $!; }
# window_of PID REGEX: the id of the first visible window of the process whose name matches.
window_of() { local w; for w in $(xdo search --onlyvisible --pid "$1" 2>/dev/null); do
  xdo getwindowname "$w" 2>/dev/null | grep -qE "$2" && { echo "$w"; return 0; }; done; return 1; }
wait_window_of() { until_true "${3:-60}" window_of "$1" "$2" >/dev/null && window_of "$1" "$2"; }
# stacked_above WINDOW OTHER: true when WINDOW lies above OTHER in the window manager's
# stacking list (bottom first).
stack_index() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n' |
  grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1; }
stacked_above() { local a b; a=$(stack_index "$1"); b=$(stack_index "$2"); [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]; }
alive() { kill -0 "$1" 2>/dev/null; }
gone() { ! alive "$1"; }
cleanup_copies() { for p in ${FIRST:-} ${SECOND:-} ${THIRD:-} ${FOURTH:-} ${FIFTH:-}; do kill -9 "$p" 2>/dev/null; done; }
trap 'cleanup_copies; stop; kill "$WM" 2>/dev/null; wait "$WM" 2>/dev/null; rm -rf "$WORK"' EXIT

# --- the first copy has the work ---------------------------------------------------------
copy FIRST "$WORK/a.idd"
first=$(wait_window_of "$FIRST" "^$WORK/a.idd - $APP$") && pass "the first copy opens the work" ||
  fail "the first copy shows no window for the work"
[ -f "$WORK/.~lock.a.idd#" ] && grep -q "^pid=$FIRST$" "$WORK/.~lock.a.idd#" &&
  pass "a lock beside the work names the first copy" || fail "no lock of the first copy beside the work"

# --- the second copy asks, and opens the work read-only -----------------------------------
copy SECOND "$WORK/a.idd"
if question=$(wait_window_of "$SECOND" "^$APP$"); then
  pass "the second copy asks about the work open in the first"
  shot two_copies_question "$question"
  [ -z "$(window_of "$SECOND" "読み取り専用")" ] && pass "nothing is opened before the answer" ||
    fail "the second copy opened the work before the answer"
  keys "$question" alt+r
  if second=$(wait_window_of "$SECOND" "^$WORK/a.idd \\(読み取り専用\\) - $APP$"); then
    pass "read-only: the title says so"
  else
    fail "no read-only window in the second copy"
  fi
  grep -q "^pid=$FIRST$" "$WORK/.~lock.a.idd#" && pass "the first copy keeps its lock" ||
    fail "the lock no longer names the first copy"
else
  fail "the second copy asked nothing"
fi

# --- saving the read-only work asks for a new name ---------------------------------------
if [ -n "${second:-}" ]; then
  before=$(md5sum <"$WORK/a.idd")
  keys "$second" ctrl+s
  if sa=$(wait_window "^名前を付けて保存$" 30); then
    pass "Ctrl+S on a read-only work asks for a new name"
    xdo type --delay 20 "$WORK/b"; xdo key Return
    second=$(wait_window_of "$SECOND" "^$WORK/b.idd - $APP$") && pass "the second copy now has its own work" ||
      fail "no title with the second copy's new work"
  else
    fail "Ctrl+S on a read-only work opened no Save As dialog"
  fi
  [ "$(md5sum <"$WORK/a.idd")" = "$before" ] && pass "the first copy's work is untouched" ||
    fail "the read-only copy wrote the first copy's work"
  [ -f "$WORK/b.idd" ] && grep -q "^pid=$SECOND$" "$WORK/.~lock.b.idd#" 2>/dev/null &&
    pass "the saved work is locked by the second copy" || fail "no lock of the second copy on its work"
fi

# --- the first copy saves under a new name after the second: the list holds all ----------
PID=$FIRST  # the menu helper counts this process's windows
menu "$first" alt+f a
PID=
if sa=$(wait_window "^名前を付けて保存$" 30); then
  xdo key ctrl+a; xdo type --delay 20 "$WORK/c"; xdo key Return
  first=$(wait_window_of "$FIRST" "^$WORK/c.idd - $APP$") && pass "the first copy saved its work as c.idd" ||
    fail "no title with c.idd in the first copy"
  [ ! -e "$WORK/.~lock.a.idd#" ] && pass "the work the first copy left is no longer locked" ||
    fail "a.idd stays locked after the first copy moved to c.idd"
else
  fail "no Save As dialog in the first copy"
fi
recent=$(sed -n 's/^File[0-9]=//p' "$settings" 2>/dev/null | tr '\n' ' ')
for w in a b c; do
  grep -q "$WORK/$w.idd" <<<"$recent" || { fail "the recent list lacks $w.idd: $recent"; continue; }
  pass "the recent list holds $w.idd"
done

# --- a third copy on the first's work brings the first copy's window forward --------------
if [ -n "${first:-}" ] && [ -n "${second:-}" ]; then
  xdo windowactivate --sync "$second" 2>/dev/null
  until_true 10 stacked_above "$second" "$first" || fail "the second copy's window could not be raised"
  copy THIRD "$WORK/c.idd"
  if question=$(wait_window_of "$THIRD" "^$APP$"); then
    pass "the third copy asks too"
    keys "$question" alt+f
    until_true 30 gone "$THIRD" && pass "bringing the first forward ends the third copy" ||
      fail "the third copy goes on"
    until_true 10 stacked_above "$first" "$second" && pass "the first copy's window is brought forward" ||
      fail "the first copy's window stays behind"
  else
    fail "the third copy asked nothing"
  fi
fi

# --- a file that is no work: the message's second line names it and why ------------------
copy FOURTH "$WORK/notes.txt"
if box=$(wait_window_of "$FOURTH" "^$APP$"); then
  pass "a text file named at start is refused with a message"
  shot two_line_message "$box"
  keys "$box" Return
  wait_window_of "$FOURTH" "^作成ﾀｲﾌﾟ選択$" 30 >/dev/null && pass "start-up goes on to the type dialog" ||
    fail "no type dialog after the refused file"
else
  fail "no message for a text file"
fi
kill -9 "$FOURTH" 2>/dev/null

# --- a copy that is gone leaves a lock that the next one takes over without a word --------
kill -9 "$SECOND" 2>/dev/null; wait "$SECOND" 2>/dev/null
copy FIFTH "$WORK/b.idd"
if wait_window_of "$FIFTH" "^$WORK/b.idd - $APP$" 60 >/dev/null; then
  pass "the lock of a killed copy is taken over silently"
  grep -q "^pid=$FIFTH$" "$WORK/.~lock.b.idd#" && pass "the lock now names the new copy" || fail "the lock was not renewed"
else
  fail "a stale lock kept the work from opening"
fi
kill -9 "$FIFTH" "$FIRST" 2>/dev/null
finish
