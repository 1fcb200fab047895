#!/usr/bin/env bash
# End-to-end: the design editor's history and zoom in the real pelfin, driven with xdotool.
# A pen stroke undone with Ctrl+Z leaves white board pixels; at 4x a pen click paints the
# board pixel under the pointer, both on the screen and in the design saved with "保存終了".
# The paint tool bar's zoom button brings back 1x.
# Usage (inside tests/e2e_support/session.sh): editor_history_zoom_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
source "$(dirname "$0")/../e2e_support/lib.sh"
# The tool bar's places (as in editor_e2e.sh) exist only with the IPA fonts' layout.
need_japanese_fonts

source "$(dirname "$0")/../e2e_support/editor.sh"
design_edit() { tool 25 98; wait_pixel "$FRAME" $((BX + 5)) $((BY + 5)) "255,255,255" || fail "no design edit"; }
# wheel_up X Y: one Ctrl+wheel step up with the pointer at window point X Y.
wheel_up() { xdo mousemove --window "$FRAME" "$1" "$2" keydown ctrl click 4 keyup ctrl; }

"$BIN/pelfin-cli" new --type 1 -o "$WORK/w.idd" >/dev/null || { echo "FAIL: no work file"; exit 1; }
start "$WORK/w.idd"
FRAME=$(wait_window "^$WORK/w.idd - $APP$" 60) || { echo "FAIL: no frame"; exit 1; }
design_edit

# --- Ctrl+Z takes back a pen stroke, also after another tool was chosen -----------------------
tool $PEN
xdo mousemove --window "$FRAME" $((BX + 100)) $((BY + 40)) mousedown 1
for i in $(seq 1 8); do xdo mousemove --window "$FRAME" $((BX + 100 + 25 * i)) $((BY + 40)); done
xdo mouseup 1
stroke_black() { pixel_is "$FRAME" $((BX + 150)) $((BY + 40)) "0,0,0" && pixel_is "$FRAME" $((BX + 250)) $((BY + 40)) "0,0,0"; }
until_true 30 stroke_black && pass "the pen stroke is on the board" || fail "stroke pixel $LAST_PIXEL"
tool $LINE
keys "$FRAME" ctrl+z
stroke_white() {
  pixel_is "$FRAME" $((BX + 150)) $((BY + 40)) "255,255,255" && pixel_is "$FRAME" $((BX + 250)) $((BY + 40)) "255,255,255"
}
until_true 30 stroke_white && pass "Ctrl+Z leaves the stroke's pixels white" || fail "undone stroke pixel $LAST_PIXEL"
shot undo_pen_stroke "$FRAME"

# --- the text tool's font dialog lists the Japanese families and takes one -------------------
tool $TEXT
if dlg=$(wait_window "^文字入力$" 60); then
  keys "$dlg" Tab space   # the font button follows the text field
  if fonts=$(wait_window "^ﾌｫﾝﾄ$" 60); then
    settle "$fonts"; before=$(window_sum "$fonts")
    # Typing in the family list selects the first family starting so, when there is one; the
    # sample line then shows in it.
    xdo type --delay 20 "IPAMincho"
    settle "$fonts"
    [ "$(window_sum "$fonts")" != "$before" ] && pass "the font dialog lists IPA Mincho" ||
      fail "typing IPAMincho changed nothing in the font dialog"
    shot font_dialog_mincho "$fonts"
    keys "$fonts" Return
    wait_gone "$fonts" && pass "the font dialog takes the family on Return" || fail "the font dialog stays"
  else
    fail "no font dialog from the text dialog"
  fi
  keys "$dlg" Escape
  wait_gone "$dlg" || fail "the text dialog stays"
else
  fail "no text input dialog"
fi

# --- at 4x (Ctrl+wheel about the pointer) a pen click paints the board pixel under it ---------
# The wheel keeps the canvas point under the pointer, so board pixel (PX, PY), under window
# point (BX + PX, BY + PY) at 1x, covers the 4 x 4 screen pixels from there at 4x.
PX=100; PY=100
WX=$((BX + PX)); WY=$((BY + PY))
wheel_up $WX $WY
wheel_up $WX $WY
tool $PEN
# At 4x a grey grid line runs along the left and top edge of every board pixel's square, so
# the square's inside is WX+1 .. WX+3; the neighbours' insides stay white.
white_at() { pixel_is "$FRAME" "$1" "$2" "255,255,255"; }
square_black() {
  pixel_is "$FRAME" $((WX + 1)) $((WY + 1)) "0,0,0" && pixel_is "$FRAME" $((WX + 3)) $((WY + 3)) "0,0,0" &&
    white_at $((WX - 1)) $((WY + 2)) && white_at $((WX + 5)) $((WY + 2)) &&
    white_at $((WX + 2)) $((WY - 1)) && white_at $((WX + 2)) $((WY + 5))
}
click "$FRAME" $((WX + 1)) $((WY + 2))
until_true 30 square_black && pass "at 4x the pen paints the 4 x 4 square under the pointer" ||
  fail "zoomed pen pixel $LAST_PIXEL"
shot zoom_4x_pen_click "$FRAME"

# Ctrl+- twice is 1x again: the board is back at its place, the pixel one screen pixel.
keys "$FRAME" ctrl+minus ctrl+minus
one_pixel() { pixel_is "$FRAME" $WX $WY "0,0,0" && pixel_is "$FRAME" $((WX + 1)) $WY "255,255,255"; }
until_true 30 one_pixel && pass "Ctrl+- back to 1x shows the pixel at its place" || fail "1x pixel $LAST_PIXEL"
# Ctrl++ twice zooms about the view's centre; a click there paints what is under the pointer.
keys "$FRAME" ctrl+plus ctrl+plus
CX=400; CY=300
click "$FRAME" $CX $CY
# The painted board pixel is a square of 4 x 4 screen pixels less its grid lines: 9 black.
black_around() { import -window "$FRAME" -crop "9x9+$((CX - 4))+$((CY - 4))" -depth 8 txt:- 2>/dev/null | grep -c '#000000'; }
zoomed_dot() { pixel_is "$FRAME" $CX $CY "0,0,0" && got=$(black_around) && [ "$got" -ge 9 ] && [ "$got" -le 16 ]; }
got=
until_true 30 zoomed_dot && pass "at 4x by Ctrl++ the pen paints a 4 x 4 square under the pointer" ||
  fail "Ctrl++ pen pixel $LAST_PIXEL, $got black around it"

# The paint tool bar's zoom button (below the board switch) opens the same choices: 1x again.
shown=$(visible_count)
click "$FRAME" 23 517
if until_true 30 more_shown_than "$shown"; then
  xdo key Down Return
  until_true 30 one_pixel && pass "the tool bar's zoom button brings back 1x" || fail "1x pixel $LAST_PIXEL"
else
  fail "no zoom menu from the tool bar"
fi

keys "$FRAME" ctrl+s   # "保存終了"
saved() { [ -f "$WORK/w_1.bmp" ] && ended_edit; }
ended_edit() { ! pixel_is "$FRAME" $((BX + 5)) $((BY + 5)) "255,255,255"; }
if until_true 60 saved; then
  at=$(convert "$WORK/w_1.bmp" -crop "1x1+$PX+$PY" -depth 8 txt:- 2>/dev/null | tail -1 | grep -c '#000000')
  [ "$at" = 1 ] && pass "the saved design is black at the board pixel under the pointer" ||
    fail "saved pixel at $PX,$PY is not black"
  n=$(convert "$WORK/w_1.bmp" -depth 8 txt:- 2>/dev/null | grep -c '#000000')
  [ "$n" -eq 2 ] && pass "the saved design has the two clicked pixels and no undone stroke" ||
    fail "the saved design has $n black pixels"
else
  fail "no design picture beside the work"
fi

stop
finish
