#!/usr/bin/env bash
# End-to-end: the real pelfin in an X server, driven with xdotool, looked at with import.
# Usage (inside tests/e2e_support/session.sh): pelfin_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
source "$(dirname "$0")/../e2e_support/lib.sh"
if ! command -v xprop >/dev/null; then
  echo "SKIPPED: xprop is not installed (scripts/install-deps installs x11-utils)"
  exit 77
fi
# has_size WINDOW WxH: true when the window has that size; SIZE is the size seen.
has_size() { SIZE=$(xdo getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'); [ "$SIZE" = "$2" ]; }
small_frame() {
  local w h
  has_size "$1" none
  w=${SIZE%x*}; h=${SIZE#*x}
  [ -n "$w" ] && [ "$w" -gt 480 ] && [ "$w" -lt 850 ] && [ "$h" -gt 360 ] && [ "$h" -lt 690 ]
}

# --- the type dialog, and quitting from it ------------------------------------------------
start
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 60); then
  pass "without a work file the type dialog shows"
  shot type_dialog "$dlg"
  click "$dlg" 250 240
  wait_exit 60; rc=$?
  [ "$rc" -eq 0 ] && pass "the quit item ends the program cleanly" || fail "quit item: exit code $rc"
else
  fail "no type dialog"
fi
stop

# --- the pillar stand stays in 3D preview mode; Ctrl+S on a new work opens Save As -------
start
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 60); then
  click "$dlg" 250 110
  frame=$(wait_window "^無題 - $APP$" 60)
  wait_pixel "$frame" 120 450 "$TEAL" && pass "pillar stand: 3D preview mode" ||
    fail "pillar stand: view pixel $LAST_PIXEL"
  # The frame's drawn icon is put on once the first picture is up: it must still come.
  has_icon() { xprop -id "$frame" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (128 x 128)'; }
  until_true 30 has_icon && pass "the frame carries its drawn icon, every size" || fail "the frame has no icon"
  shot preview_pillar "$frame"
  menu "$frame" alt+h a
  if about=$(wait_window "^Pelfinのﾊﾞｰｼﾞｮﾝ情報$" 60); then
    pass "the about box opens from the Help menu"
    shot about_box "$about"
    keys "$about" Return
    wait_gone "$about" || fail "the about box stays"
  else
    fail "no about box"
  fi
  keys "$frame" ctrl+s
  if sa=$(wait_window "^名前を付けて保存$" 60); then
    pass "Ctrl+S on a new work opens Save As"
    shot save_as_dialog "$sa"
    # A name typed without an extension becomes a work file; the title and the file follow.
    xdo type --delay 20 "$WORK/pillar"; xdo key Return
    if wait_window "^$WORK/pillar.idd - $APP$" 60 >/dev/null; then
      pass "Save As names the title with the new work"
    else
      fail "no title with the saved work"; keys "$sa" Escape
    fi
    [ "$(stat -c %s "$WORK/pillar.idd" 2>/dev/null)" = "344" ] && pass "the work file holds the record" ||
      fail "no 344-byte work file"
  else
    fail "Ctrl+S opened no Save As dialog"
  fi
  menu "$frame" alt+f x
  wait_exit 60; rc=$?
  [ "$rc" -eq 0 ] && pass "File > Exit ends a saved work" || fail "exit: code $rc"
else
  fail "no type dialog for the pillar case"
fi
stop

# --- the design-board stand arrives in design edit; closing with changes asks to save ----
start
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 60); then
  click "$dlg" 100 110
  # The title names the board being edited.
  frame=$(wait_window "^無題 \\[前ﾃﾞｻﾞｲﾝ板\\] - $APP$" 60) && pass "the title names the front board" ||
    fail "no title naming the front board"
  wait_pixel "$frame" 200 300 "255,255,255" && pass "design-board stand: design edit mode" ||
    fail "design edit: board pixel $LAST_PIXEL"
  shot design_edit "$frame"
  keys "$frame" ctrl+s
  wait_pixel "$frame" 120 450 "$TEAL" && pass "Ctrl+S ends the design edit" ||
    fail "after Ctrl+S: view pixel $LAST_PIXEL"
  shot preview_design_board "$frame"
  menu "$frame" alt+f x
  if box=$(wait_window "^$APP$" 60); then
    pass "closing with unsaved changes asks"
    shot ask_to_save "$box"
    keys "$box" Escape
    wait_gone "$box" && running && pass "Cancel keeps the program" || fail "Cancel ended the program"
    menu "$frame" alt+f x
    box=$(wait_window "^$APP$" 60) && keys "$box" alt+n
    wait_exit 60; rc=$?
    [ "$rc" -eq 0 ] && pass "No ends the program" || fail "No: exit code $rc"
  else
    fail "no unsaved-changes question"
  fi
else
  fail "no type dialog for the design-board case"
fi
stop

# --- a work file on the command line: no type dialog, the title, a floated toolbar -------
# The work lies in a folder with a Japanese name: the C locale the program runs in must not
# garble its path in the title or when it is read and saved.
mkdir -p "$WORK/木工作品"
W="$WORK/木工作品/w.idd"
"$BIN/pelfin-cli" new --type 1 -o "$W" >/dev/null
start "$W"
if frame=$(wait_window "^$W - $APP$" 60); then
  pass "a work file names the title"
  wait_pixel "$frame" 120 450 "$TEAL" && pass "a design-board work file stays in 3D preview" ||
    fail "work file: view pixel $LAST_PIXEL"
  never_shows "^作成ﾀｲﾌﾟ選択$" 1 && pass "no type dialog with a work file" || fail "type dialog shown"
  # Drag the parts toolbar by its handle into the middle of the screen.
  xdo mousemove --window "$frame" 24 71 mousedown 1
  for i in $(seq 1 20); do xdo mousemove --window "$frame" $((24 + i * 30)) $((71 + i * 15)); done
  xdo mouseup 1
  wait_window "^部品選択$" 60 >/dev/null && pass "the parts toolbar floats" || fail "the toolbar did not float"
  shot floated_toolbar
  # The second recent entry (the pillar work saved above) opens without changing the order.
  menu "$frame" alt+f 2
  if wait_window "^$WORK/pillar.idd - $APP$" 60 >/dev/null; then
    pass "the second recent entry opens the work before"
  else
    fail "the second recent entry opened nothing"
  fi
  shot preview_pillar_from_recent "$frame"
  menu "$frame" alt+f x
  wait_exit 60 || fail "the work did not close"
else
  fail "no frame titled with the work file"
fi
stop

# --- install mode shows the install row; a small screen makes a small frame ---------------
start -i
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 60); then
  shot type_dialog_install "$dlg"
  keys "$dlg" Escape
  wait_exit 60; rc=$?
  [ "$rc" -eq 0 ] && pass "Escape in the type dialog quits" || fail "Escape: exit code $rc"
else
  fail "no type dialog in install mode"
fi
stop
start -S
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 60); then
  click "$dlg" 100 110
  frame=$(wait_window "^無題 \\[前ﾃﾞｻﾞｲﾝ板\\] - $APP$" 60)
  # The frame is as large as a 480 x 360 view needs beside the bars (e2e_scale looks at the
  # preview itself): smaller than the normal 850 x 690 and larger than the view.
  if until_true 60 small_frame "$frame"; then pass "-S: a small frame ($SIZE)"; else fail "-S: frame $SIZE"; fi
  shot small_screen_design_edit "$frame"
else
  fail "no type dialog with -S"
fi
stop

# --- a full disk: the save reports it cannot save and the old work file stays whole ------
before=$(md5sum < "$W")
( trap '' XFSZ; ulimit -f 0; exec "$BIN/pelfin" "$W" ) >"$WORK/out.txt" 2>&1 &
PID=$!
if frame=$(wait_window "^$W - $APP$" 60); then
  keys "$frame" ctrl+s
  if box=$(wait_window "^$APP$" 60); then
    pass "a save onto a full disk reports its failure"
    shot save_failed "$box"
  else
    fail "no message after a failed save"
  fi
  stop
  [ "$(md5sum < "$W")" = "$before" ] && pass "the old work file is whole" || fail "work file changed"
  left=$(find "$WORK/木工作品" -name '.w.idd.*' | wc -l)
  [ "$left" -eq 0 ] && pass "no temporary file is left" || fail "$left temporary files left"
else
  fail "no frame on a full disk"
fi

# --- a read-only work file: the save reports it cannot save and the file stays as it was -
chmod 444 "$W"
start "$W"
if frame=$(wait_window "^$W - $APP$" 60); then
  keys "$frame" ctrl+s
  if box=$(wait_window "^$APP$" 60); then
    pass "a save onto a read-only work file reports its failure"
    keys "$box" Return
  else
    fail "a read-only work file was saved over"
  fi
  stop
  [ "$(md5sum < "$W")" = "$before" ] && pass "the read-only work file is whole" || fail "read-only work file changed"
else
  fail "no frame with a read-only work file"
fi
chmod 644 "$W"

finish
