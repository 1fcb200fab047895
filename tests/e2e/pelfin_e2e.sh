#!/usr/bin/env bash
# End-to-end: the real pelfin in an X server, driven with xdotool, looked at with import.
# Usage (inside scripts/e2e-session): pelfin_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
mkdir -p "$SHOTS"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelfin-e2e.XXXXXX")
trap 'rm -rf "$WORK"; [ -n "${PID:-}" ] && kill -9 "$PID" 2>/dev/null' EXIT
failures=0
APP="ﾙｸｾﾘｱ作成ﾂｰﾙ"

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# wait_window REGEX [SECONDS]: the id of the first visible window whose name matches.
wait_window() {
  local id
  for _ in $(seq 1 $(( ${2:-10} * 10 ))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# gone REGEX SECONDS: true when no visible window matches for the whole time.
never_shows() { ! wait_window "$1" "$2" >/dev/null; }
# pixel WINDOW X Y: "r,g,b" of the window's pixel, 8 bits each.
pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
# wait_pixel WINDOW X Y RGB [SECONDS]: the pixel's colour once it is RGB, or the last seen.
wait_pixel() {
  local got
  for _ in $(seq 1 $(( ${5:-5} * 5 ))); do
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] && break
    sleep 0.2
  done
  echo "$got"
}
shot() { import -window root "$SHOTS/$1.png" 2>/dev/null; }
start() { "$BIN/pelfin" "$@" >"$WORK/out.txt" 2>&1 & PID=$!; }
# wait_exit SECONDS: the program's exit code, or 124 when it still runs.
wait_exit() {
  for _ in $(seq 1 $(( $1 * 10 ))); do
    if ! kill -0 "$PID" 2>/dev/null; then wait "$PID"; local rc=$?; PID=; return $rc; fi
    sleep 0.1
  done
  return 124
}
keys() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.2; shift; xdotool key --delay 80 "$@"; sleep 0.4; }
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; sleep 0.4; }
quit_by_menu() { keys "$1" alt+f; sleep 0.3; xdotool key x; }
TEAL="0,128,128"

# --- the type dialog, and quitting from it ------------------------------------------------
start
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 10); then
  pass "without a work file the type dialog shows"
  sleep 0.5
  shot type_dialog
  click "$dlg" 250 240
  wait_exit 10; rc=$?
  [ "$rc" -eq 0 ] && pass "the quit item ends the program cleanly" || fail "quit item: exit code $rc"
else
  fail "no type dialog"; kill -9 "$PID"; PID=
fi

# --- the pillar stand stays in 3D preview mode; Ctrl+S on a new work opens Save As -------
start
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 10); then
  click "$dlg" 250 110
  frame=$(wait_window "^無題 - $APP$" 10)
  p=$(wait_pixel "$frame" 120 450 "$TEAL")
  [ "$p" = "$TEAL" ] && pass "pillar stand: 3D preview mode" || fail "pillar stand: view pixel $p"
  shot preview_pillar
  keys "$frame" alt+h; xdotool key a
  if about=$(wait_window "^Pelfinのﾊﾞｰｼﾞｮﾝ情報$" 5); then
    pass "the about box opens from the Help menu"
    shot about_box
    keys "$about" Return
  else
    fail "no about box"
  fi
  keys "$frame" ctrl+s
  if sa=$(wait_window "^名前を付けて保存$" 5); then
    pass "Ctrl+S on a new work opens Save As"
    shot save_as_dialog
    # A name typed without an extension becomes a work file; the title and the file follow.
    xdotool type --delay 20 "$WORK/pillar"; sleep 0.2; xdotool key Return
    if wait_window "^$WORK/pillar.idd - $APP$" 5 >/dev/null; then
      pass "Save As names the title with the new work"
    else
      fail "no title with the saved work"; keys "$sa" Escape
    fi
    [ "$(stat -c %s "$WORK/pillar.idd" 2>/dev/null)" = "344" ] && pass "the work file holds the record" ||
      fail "no 344-byte work file"
  else
    fail "Ctrl+S opened no Save As dialog"
  fi
  quit_by_menu "$frame"
  wait_exit 10; rc=$?
  [ "$rc" -eq 0 ] && pass "File > Exit ends a saved work" || fail "exit: code $rc"
else
  fail "no type dialog for the pillar case"
fi
[ -n "${PID:-}" ] && { kill -9 "$PID"; PID=; }

# --- the design-board stand arrives in design edit; closing with changes asks to save ----
start
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 10); then
  click "$dlg" 100 110
  frame=$(wait_window "^無題 - $APP$" 10)
  p=$(wait_pixel "$frame" 200 300 "255,255,255")
  [ "$p" = "255,255,255" ] && pass "design-board stand: design edit mode" || fail "design edit: board pixel $p"
  shot design_edit
  keys "$frame" ctrl+s
  p=$(wait_pixel "$frame" 120 450 "$TEAL")
  [ "$p" = "$TEAL" ] && pass "Ctrl+S ends the design edit" || fail "after Ctrl+S: view pixel $p"
  shot preview_design_board
  quit_by_menu "$frame"
  if box=$(wait_window "^$APP$" 5); then
    pass "closing with unsaved changes asks"
    shot ask_to_save
    keys "$box" Escape
    sleep 0.5
    kill -0 "$PID" 2>/dev/null && pass "Cancel keeps the program" || fail "Cancel ended the program"
    quit_by_menu "$frame"
    box=$(wait_window "^$APP$" 5) && keys "$box" alt+n
    wait_exit 10; rc=$?
    [ "$rc" -eq 0 ] && pass "No ends the program" || fail "No: exit code $rc"
  else
    fail "no unsaved-changes question"
  fi
else
  fail "no type dialog for the design-board case"
fi
[ -n "${PID:-}" ] && { kill -9 "$PID"; PID=; }

# --- a work file on the command line: no type dialog, the title, a floated toolbar -------
"$BIN/pelfin-cli" new --type 1 -o "$WORK/w.idd" >/dev/null
start "$WORK/w.idd"
if frame=$(wait_window "^$WORK/w.idd - $APP$" 10); then
  pass "a work file names the title"
  never_shows "^作成ﾀｲﾌﾟ選択$" 2 && pass "no type dialog with a work file" || fail "type dialog shown"
  p=$(wait_pixel "$frame" 120 450 "$TEAL")
  [ "$p" = "$TEAL" ] && pass "a design-board work file stays in 3D preview" || fail "work file: view pixel $p"
  # Drag the parts toolbar by its handle into the middle of the screen.
  xdotool mousemove --window "$frame" 24 71; sleep 0.2; xdotool mousedown 1; sleep 0.2
  for i in $(seq 1 20); do xdotool mousemove --window "$frame" $((24 + i * 30)) $((71 + i * 15)); sleep 0.05; done
  sleep 0.2; xdotool mouseup 1; sleep 0.8
  wait_window "^部品選択$" 3 >/dev/null && pass "the parts toolbar floats" || fail "the toolbar did not float"
  shot floated_toolbar
  # The second recent entry (the pillar work saved above) opens without changing the order.
  keys "$frame" alt+f; sleep 0.3; xdotool key 2
  if wait_window "^$WORK/pillar.idd - $APP$" 5 >/dev/null; then
    pass "the second recent entry opens the work before"
  else
    fail "the second recent entry opened nothing"
  fi
  shot preview_pillar_from_recent
  quit_by_menu "$frame"
  wait_exit 10 || fail "the work did not close"
else
  fail "no frame titled with the work file"
fi
[ -n "${PID:-}" ] && { kill -9 "$PID"; PID=; }

# --- install mode shows the install row; a small screen makes a small frame ---------------
start -i
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 10); then
  sleep 0.5
  shot type_dialog_install
  keys "$dlg" Escape
  wait_exit 10; rc=$?
  [ "$rc" -eq 0 ] && pass "Escape in the type dialog quits" || fail "Escape: exit code $rc"
else
  fail "no type dialog in install mode"
fi
[ -n "${PID:-}" ] && { kill -9 "$PID"; PID=; }
start -S
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 10); then
  click "$dlg" 100 110
  frame=$(wait_window "^無題 - $APP$" 10)
  sleep 1
  size=$(xdotool getwindowgeometry "$frame" | sed -n 's/.*Geometry: //p')
  [ "$size" = "492x453" ] && pass "-S: the frame is 492 x 453" || fail "-S: frame $size"
  shot small_screen_design_edit
else
  fail "no type dialog with -S"
fi
[ -n "${PID:-}" ] && { kill -9 "$PID"; PID=; }

# --- a full disk: the save reports it cannot save and the old work file stays whole ------
before=$(md5sum < "$WORK/w.idd")
( trap '' XFSZ; ulimit -f 0; exec "$BIN/pelfin" "$WORK/w.idd" ) >"$WORK/out.txt" 2>&1 &
PID=$!
if frame=$(wait_window "^$WORK/w.idd - $APP$" 10); then
  keys "$frame" ctrl+s
  if box=$(wait_window "^$APP$" 5); then
    pass "a save onto a full disk reports its failure"
    shot save_failed
  else
    fail "no message after a failed save"
  fi
  kill -9 "$PID"; wait "$PID" 2>/dev/null; PID=
  [ "$(md5sum < "$WORK/w.idd")" = "$before" ] && pass "the old work file is whole" || fail "work file changed"
  left=$(find "$WORK" -name '.w.idd.*' | wc -l)
  [ "$left" -eq 0 ] && pass "no temporary file is left" || fail "$left temporary files left"
else
  fail "no frame on a full disk"
fi

# --- a read-only work file: the save reports it cannot save and the file stays as it was -
chmod 444 "$WORK/w.idd"
start "$WORK/w.idd"
if frame=$(wait_window "^$WORK/w.idd - $APP$" 10); then
  keys "$frame" ctrl+s
  if box=$(wait_window "^$APP$" 5); then
    pass "a save onto a read-only work file reports its failure"
    keys "$box" Return
  else
    fail "a read-only work file was saved over"
  fi
  kill -9 "$PID"; wait "$PID" 2>/dev/null; PID=
  [ "$(md5sum < "$WORK/w.idd")" = "$before" ] && pass "the read-only work file is whole" || fail "read-only work file changed"
else
  fail "no frame with a read-only work file"
fi
chmod 644 "$WORK/w.idd"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
