#!/usr/bin/env bash
# End-to-end: what a killed pelfin had drawn comes back. Draws on the front board of a new
# design-board work, waits for the recovery copy, kills the program (-9), starts it again
# with the same home and temporary folder, answers Yes to the recovery question and finds
# the drawing on the board again; a normal end then leaves no copy behind.
# Usage (inside tests/e2e_support/session.sh): recovery_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
source "$(dirname "$0")/../e2e_support/lib.sh"
command -v compare >/dev/null || { echo "SKIPPED: compare (imagemagick) is not installed"; exit 77; }

export PELFIN_RECOVERY_SECONDS=1
start() { "$BIN/pelfin" "$@" >>"$WORK/out.txt" 2>&1 & PID=$!; }
PRIVATE="$TMPDIR/pelfin-$(id -u)"
RECOVERY="$PRIVATE/recovery"
give_up() { fail "$@"; finish; exit 1; }

source "$(dirname "$0")/../e2e_support/editor.sh"
EDIT="25 98"
board_picture() { import -window "$FRAME" -crop "512x512+$BX+$BY" +repage -depth 8 "$1" 2>/dev/null; }
copy_newer_than() { find "$RECOVERY" -path '*/copy-*/manifest' -newer "$1" 2>/dev/null | grep -q .; }
any_copy() { find "$RECOVERY" -path '*/copy-*/manifest' 2>/dev/null | grep -q .; }

# --- the first run: a new design-board work, drawn on, killed ----------------------------
start
dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$") || give_up "no stand-type picture"
click "$dlg" 100 110
FRAME=$(wait_window "^無題 \\[前ﾃﾞｻﾞｲﾝ板\\] - $APP$") || give_up "no main window"
wait_pixel "$FRAME" $((BX + 200)) $((BY + 200)) "255,255,255" || give_up "no board to draw on"
any_copy && fail "a blank new work has a recovery copy" || pass "a blank new work has no recovery copy"
click "$FRAME" $RECT
drag 60 60 300 200
wait_pixel "$FRAME" $((BX + 180)) $((BY + 60)) "0,0,0" || give_up "the first rectangle is not on the board"
# The last stroke ends after the mark, so the copy that holds all of it is newer than the mark.
press_drag 150 260 470 480
touch "$WORK/mark"
xdo mouseup 1
wait_pixel "$FRAME" $((BX + 300)) $((BY + 260)) "0,0,0" || give_up "the second rectangle is not on the board"
board_picture "$WORK/drawn.png" || give_up "cannot read the board"
shot drawn
if until_true 60 copy_newer_than "$WORK/mark"; then
  pass "the drawing is in a recovery copy before any save"
else
  give_up "no recovery copy of the drawing"
fi
stop
any_copy && pass "the copy outlives the killed program" || give_up "the copy went with the program"

# --- the second run: the question, Yes, and the drawing back on the board ----------------
start
if box=$(wait_window "^$APP$"); then
  pass "the next start asks to restore"
  shot recovery_question
  keys "$box" alt+y
else
  give_up "no recovery question"
fi
FRAME=$(wait_window "^無題 - $APP$") || give_up "no main window after Yes"
find_window "^作成ﾀｲﾌﾟ選択$" >/dev/null && fail "the stand-type picture shows for a restored work" ||
  pass "a restored work skips the stand-type picture"
wait_pixel "$FRAME" 120 450 "$TEAL" && pass "the restored work opens in 3D preview" ||
  fail "not in 3D preview: pixel $LAST_PIXEL"
shot restored_preview
ls "$PRIVATE"/*/Pelfin_new_1.bmp >/dev/null 2>&1 && pass "the restored design is the work's design file" ||
  fail "no design file for the restored work"
click "$FRAME" $EDIT
wait_pixel "$FRAME" $((BX + 180)) $((BY + 60)) "0,0,0" || fail "the board in design edit shows no drawing"
settle "$FRAME"
board_picture "$WORK/restored.png"
shot restored_board
differ=$(compare -metric AE "$WORK/drawn.png" "$WORK/restored.png" null: 2>&1)
[ "$differ" = "0" ] && pass "the restored board equals what was drawn" || fail "$differ pixels differ from the drawing"

# --- a normal end: 保存終了, close, do not save; no copy stays ----------------------------
keys "$FRAME" ctrl+s
wait_pixel "$FRAME" 120 450 "$TEAL" || fail "Ctrl+S did not end the design edit"
menu "$FRAME" alt+f x
if box=$(wait_window "^$APP$" 30); then
  keys "$box" alt+n
else
  fail "no unsaved-changes question at the close"
fi
if wait_exit 60; then
  any_copy && fail "a copy stays after a normal end" || pass "a normal end leaves no copy"
else
  fail "the program did not end"
fi
finish
