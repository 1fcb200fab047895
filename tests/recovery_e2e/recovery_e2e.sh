#!/usr/bin/env bash
# End-to-end: what a killed pelfin had drawn comes back. Draws on the front board of a new
# design-board work, waits for the recovery copy, kills the program (-9), starts it again
# with the same home and temporary folder, answers Yes to the recovery question and finds
# the drawing on the board again; a normal end then leaves no copy behind.
# Usage: recovery_e2e.sh BIN_DIR [SHOT_DIR]. Runs itself in an X server (xvfb-run); exits 77
# when xvfb-run, xdotool or ImageMagick are missing.
set -uo pipefail
for tool in xvfb-run xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
if [ -z "${RECOVERY_E2E_IN_X:-}" ]; then
  export RECOVERY_E2E_IN_X=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

BIN=$1
SHOTS=${2:-}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelfin-recovery-e2e.XXXXXX")
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/home/run"
export TMPDIR="$WORK/tmp"
export PELFIN_RECOVERY_SECONDS=1
mkdir -p "$XDG_RUNTIME_DIR" "$TMPDIR" && chmod 700 "$XDG_RUNTIME_DIR"
[ -n "$SHOTS" ] && mkdir -p "$SHOTS"
unset QT_QPA_PLATFORM
PID=
trap '[ -n "$PID" ] && kill -9 "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
APP="ﾙｸｾﾘｱ作成ﾂｰﾙ"
PRIVATE="$TMPDIR/pelfin-$(id -u)"
RECOVERY="$PRIVATE/recovery"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
give_up() { echo "FAIL: $*"; exit 1; }

# within SECONDS COMMAND...: true as soon as the command succeeds, false at the deadline.
within() {
  local deadline=$((SECONDS + $1))
  shift
  while ! "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep .; }
# wait_window REGEX SECONDS: prints the window's id.
wait_window() { within "$2" window_named "$1" >/dev/null && window_named "$1"; }
pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
pixel_is() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }
shot() { [ -n "$SHOTS" ] && import -window root "$SHOTS/$1.png" 2>/dev/null; }
keys() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; shift; xdotool key --delay 60 "$@"; }
start() { "$BIN/pelfin" >>"$WORK/out.txt" 2>&1 & PID=$!; }
running() { kill -0 "$PID" 2>/dev/null; }
stopped() { ! running; }
visible_windows() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }

# The board's top-left pixel in the frame, and the design tools (as the editor e2e has them).
BX=64; BY=82
RECT="23 225"
EDIT="25 98"
drag() {  # drag X0 Y0 X1 Y1 [hold]: a left drag in board pixels; "hold" keeps the button down
  xdotool mousemove --window "$FRAME" $((BX + $1)) $((BY + $2)) mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$FRAME" $((BX + $1 + ($3 - $1) * i / 8)) $((BY + $2 + ($4 - $2) * i / 8))
    sleep 0.03
  done
  [ "${5:-}" = hold ] || xdotool mouseup 1
}
board_picture() { import -window "$FRAME" -crop "512x512+$BX+$BY" +repage -depth 8 "$1" 2>/dev/null; }
copy_newer_than() { find "$RECOVERY" -path '*/copy-*/manifest' -newer "$1" 2>/dev/null | grep -q .; }
any_copy() { find "$RECOVERY" -path '*/copy-*/manifest' 2>/dev/null | grep -q .; }

# --- the first run: a new design-board work, drawn on, killed ----------------------------
start
dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 20) || give_up "no stand-type picture"
xdotool mousemove --sync --window "$dlg" 100 110 click 1
FRAME=$(wait_window "^無題 - $APP$" 20) || give_up "no main window"
within 20 pixel_is "$FRAME" $((BX + 200)) $((BY + 200)) "255,255,255" || give_up "no board to draw on"
within 5 stopped && give_up "the program ended"
any_copy && fail "a blank new work has a recovery copy" || pass "a blank new work has no recovery copy"
xdotool mousemove --sync --window "$FRAME" $RECT click 1
drag 60 60 300 200
within 10 pixel_is "$FRAME" $((BX + 180)) $((BY + 60)) "0,0,0" || give_up "the first rectangle is not on the board"
# The last stroke ends after the mark, so the copy that holds all of it is newer than the mark.
drag 150 260 470 480 hold
touch "$WORK/mark"
xdotool mouseup 1
within 10 pixel_is "$FRAME" $((BX + 300)) $((BY + 260)) "0,0,0" || give_up "the second rectangle is not on the board"
board_picture "$WORK/drawn.png" || give_up "cannot read the board"
shot drawn
if within 30 copy_newer_than "$WORK/mark"; then
  pass "the drawing is in a recovery copy before any save"
else
  give_up "no recovery copy of the drawing"
fi
kill -9 "$PID"; wait "$PID" 2>/dev/null; PID=
any_copy && pass "the copy outlives the killed program" || give_up "the copy went with the program"

# --- the second run: the question, Yes, and the drawing back on the board ----------------
start
if box=$(wait_window "^$APP$" 20); then
  pass "the next start asks to restore"
  shot recovery_question
  keys "$box" alt+y
else
  give_up "no recovery question"
fi
FRAME=$(wait_window "^無題 - $APP$" 20) || give_up "no main window after Yes"
window_named "^作成ﾀｲﾌﾟ選択$" >/dev/null && fail "the stand-type picture shows for a restored work" ||
  pass "a restored work skips the stand-type picture"
TEAL="0,128,128"
within 20 pixel_is "$FRAME" 120 450 "$TEAL" && pass "the restored work opens in 3D preview" ||
  fail "not in 3D preview: pixel $(pixel "$FRAME" 120 450)"
shot restored_preview
ls "$PRIVATE"/*/Pelfin_new_1.bmp >/dev/null 2>&1 && pass "the restored design is the work's design file" ||
  fail "no design file for the restored work"
xdotool mousemove --sync --window "$FRAME" $EDIT click 1
within 20 pixel_is "$FRAME" $((BX + 180)) $((BY + 60)) "0,0,0" || fail "the board in design edit shows no drawing"
board_picture "$WORK/restored.png"
shot restored_board
differ=$(compare -metric AE "$WORK/drawn.png" "$WORK/restored.png" null: 2>&1)
[ "$differ" = "0" ] && pass "the restored board equals what was drawn" || fail "$differ pixels differ from the drawing"

# --- a normal end: 保存終了, close, do not save; no copy stays ----------------------------
keys "$FRAME" ctrl+s
within 20 pixel_is "$FRAME" 120 450 "$TEAL" || fail "Ctrl+S did not end the design edit"
shown=$(visible_windows)
keys "$FRAME" alt+f
within 10 more_windows_than "$shown" || fail "the File menu did not open"
xdotool key x
if box=$(wait_window "^$APP$" 10); then
  keys "$box" alt+n
else
  fail "no unsaved-changes question at the close"
fi
if within 20 stopped; then
  wait "$PID" 2>/dev/null; PID=
  any_copy && fail "a copy stays after a normal end" || pass "a normal end leaves no copy"
else
  fail "the program did not end"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
