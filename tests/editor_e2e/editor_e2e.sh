#!/usr/bin/env bash
# End-to-end: the design editor of the real pelfin, driven with xdotool and looked at with
# import. Draws a ring of two rectangles, chooses "保存終了" (Ctrl+S) and finds the hole cut
# out of the 3D board and the design saved beside the work; then shows the tools mid-drag,
# the monochrome dialog, a floating picture with handles and vertical text for screenshots.
# Usage (inside tests/e2e_support/session.sh): editor_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
source "$(dirname "$0")/../e2e_support/lib.sh"
# The dialogs measure their layout in units of the IPA P Gothic font, so the places this script
# clicks in them exist only with that font.
need_japanese_fonts

source "$(dirname "$0")/../e2e_support/editor.sh"
# design_edit: enters design edit with the view's button and waits until the board shows.
design_edit() { tool 25 98; wait_pixel "$FRAME" $((BX + 5)) $((BY + 5)) "255,255,255" || fail "no design edit"; }

"$BIN/pelfin-cli" new --type 1 -o "$WORK/w.idd" >/dev/null || { echo "FAIL: no work file"; exit 1; }
start "$WORK/w.idd"
FRAME=$(wait_window "^$WORK/w.idd - $APP$" 60) || { echo "FAIL: no frame"; exit 1; }

# --- a ring drawn with the rectangle tool is cut out of the 3D board ---------------------
wait_pixel_not "$FRAME" 428 418 "$TEAL" && pass "the uncut board covers the middle" ||
  fail "no board before the edit ($LAST_PIXEL)"
design_edit
tool $RECT
drag 60 60 450 450
press_drag 180 180 330 330
shot tool_rectangle_mid_drag "$FRAME"
xdo mouseup 1
wait_pixel "$FRAME" $((BX + 250)) $((BY + 180)) "0,0,0" && pass "the rectangle is on the board" ||
  fail "rectangle pixel $LAST_PIXEL"
keys "$FRAME" ctrl+s   # "保存終了" in design edit mode
wait_pixel "$FRAME" 428 418 "$TEAL" 60 && pass "the background shows through the cut-out" ||
  fail "hole pixel $LAST_PIXEL"
shot preview_with_cut_out "$FRAME"
p=$(pixel "$FRAME" 402 418)
[ "$p" != "$TEAL" ] && pass "the ring around the hole is wood" || fail "ring pixel $p"
if [ -f "$WORK/w_1.bmp" ]; then
  pass "the design picture is saved beside the work"
  n=$("$BIN/pelfin-cli" trace "$WORK/w_1.bmp" | grep -o '"is_outer"' | wc -l)
  [ "$n" -eq 2 ] && pass "the saved design traces into the ring and its hole" || fail "$n outlines"
else
  fail "no design picture beside the work"
fi

# --- every tool mid-drag, for the screenshots --------------------------------------------
design_edit
for name in PEN ERASER LINE ROUND ELLIPSE SELECT; do
  tool ${!name}
  if [ "$name" = LINE ]; then
    click "$FRAME" $((BX + 40)) $((BY + 480))
    click "$FRAME" $((BX + 200)) $((BY + 470))
    xdo mousemove --window "$FRAME" $((BX + 260)) $((BY + 500))
    shot tool_line_mid_drag "$FRAME"
    xdo click 3
    continue
  fi
  press_drag 100 100 400 400
  shot "tool_$(echo $name | tr A-Z a-z)_mid_drag" "$FRAME"
  xdo mouseup 1
done
# The area selection floats its frame; Escape ends it.
keys "$FRAME" Escape

# --- copy and paste: our own picture comes back as outlines with handles ------------------
tool $SELECT
drag 30 30 470 470
keys "$FRAME" ctrl+c
keys "$FRAME" ctrl+v
if wait_window "^白黒変換$" 1 >/dev/null; then
  fail "a picture of the last copy's size asked for the conversion"
  keys "$(wait_window "^白黒変換$" 1)" Escape
fi
xdo mousemove --window "$FRAME" $((BX + 480)) $((BY + 480))
shot floating_pasted_picture "$FRAME"
if wait_window "^$APP$" 1 >/dev/null; then
  fail "the pasted picture traced into nothing"
  keys "$(wait_window "^$APP$" 1)" Return
else
  pass "the pasted picture floats"
fi
keys "$FRAME" Escape

# --- a colour picture: the monochrome dialog, then a floating picture with handles --------
convert -size 300x200 xc:white -fill '#d04020' -draw "circle 150,100 150,30" \
  -fill '#2060c0' -draw "rectangle 20,20 80,80" "$WORK/colour.bmp" 2>/dev/null
keys "$FRAME" ctrl+u
if dlg=$(wait_window "^開く$" 60); then
  settle "$dlg"
  xdo type --delay 20 "$WORK/colour.bmp"; xdo key Return
  if mono=$(wait_window "^白黒変換$" 60); then
    pass "a colour picture brings the monochrome dialog"
    shot monochrome_dialog_start "$mono"
    # Page steps to the right along the slider's trough: more of the picture turns black.
    xdo mousemove --window "$mono" 200 135 click --repeat 25 --delay 50 1
    shot monochrome_dialog "$mono"
    # Filled black shapes on white enclose nothing; inverted they are white shapes on black,
    # each of which becomes an outline.
    click "$mono" 255 135
    shot monochrome_dialog_inverted "$mono"
    keys "$mono" Return
    wait_gone "$mono" || fail "the monochrome dialog stays"
    xdo mousemove --window "$FRAME" $((BX + 100)) $((BY + 100))
    shot floating_picture_with_handles "$FRAME"
    if wait_window "^$APP$" 1 >/dev/null; then
      fail "the converted picture traced into nothing"
      keys "$(wait_window "^$APP$" 1)" Return
    else
      pass "the converted picture floats"
    fi
    keys "$FRAME" Escape
  else
    fail "no monochrome dialog"
  fi
else
  fail "no picture dialog"
fi

# --- vertical text --------------------------------------------------------------------------
tool $TEXT
if dlg=$(wait_window "^文字入力$" 60); then
  pass "the text tool asks for the text"
  xdo type --delay 60 "星月A"
  keys "$dlg" Tab Tab space Return
  wait_gone "$dlg" || fail "the text dialog stays"
  xdo mousemove --window "$FRAME" 700 300
  shot vertical_text "$FRAME"
  keys "$FRAME" Escape
else
  fail "no text input dialog"
fi

# --- Ctrl+O opens a sample, which asks before replacing the drawn board and shows at once ----
row_black() { import -window "$FRAME" -crop "512x1+$BX+$((BY + 256))" -depth 8 txt:- 2>/dev/null | grep -c '#000000'; }
SAMPLE="$BIN/Pelfin_sample/moon.bmp"
want=$(convert "$SAMPLE" -crop 512x1+0+256 -depth 8 txt:- 2>/dev/null | grep -c '#000000')
keys "$FRAME" ctrl+o
if dlg=$(wait_window "^開く$" 60); then
  settle "$dlg"
  xdo type --delay 20 "$SAMPLE"; xdo key Return
  if box=$(wait_window "^$APP$" 60); then
    pass "a sample over the drawing asks first"
    shot ask_replace_drawing "$box"
    keys "$box" alt+y
  else
    fail "a sample replaced the drawing without asking"
  fi
  row_is_sample() { got=$(row_black); [ "$got" = "$want" ]; }
  until_true 60 row_is_sample && pass "the sample shows on the canvas at once" ||
    fail "middle row has $got black pixels, the sample $want"
  shot sample_opened "$FRAME"
else
  fail "no picture dialog for Ctrl+O"
fi

stop
finish
