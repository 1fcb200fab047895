#!/usr/bin/env bash
# End-to-end: the design editor of the real pelfin, driven with xdotool and looked at with
# import. Draws a ring of two rectangles, chooses "保存終了" (Ctrl+S) and finds the hole cut
# out of the 3D board and the design saved beside the work; then shows the tools mid-drag,
# the monochrome dialog, a floating picture with handles and vertical text for screenshots.
# Usage (in an X server): editor_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
mkdir -p "$SHOTS"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelfin-editor-e2e.XXXXXX")
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/home/run"
# A temporary folder of its own too: the recovery copy the program leaves when it is ended
# below must not be offered to a later run.
export TMPDIR="$WORK/tmp"
mkdir -p "$XDG_RUNTIME_DIR" "$TMPDIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
trap 'rm -rf "$WORK"; [ -n "${PID:-}" ] && kill -9 "$PID" 2>/dev/null' EXIT
failures=0
APP="ﾙｸｾﾘｱ作成ﾂｰﾙ"
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

wait_window() {
  local id
  for _ in $(seq 1 $(( ${2:-10} * 10 ))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
# wait_pixel WINDOW X Y COLOUR SECONDS: true once the pixel has the colour.
wait_pixel() {
  for _ in $(seq 1 $(( $5 * 5 ))); do
    [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0
    sleep 0.2
  done
  return 1
}
shot() { sleep 0.3; import -window root "$SHOTS/$1.png" 2>/dev/null; }
keys() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.2; shift; xdotool key --delay 60 "$@"; sleep 0.4; }
click() { xdotool mousemove --sync --window "$FRAME" "$1" "$2" click 1; sleep 0.4; }
# The design tool bar's buttons (window coordinates) and the board's top-left pixel.
PEN="23 96"; ERASER="23 136"; LINE="23 184"; RECT="23 225"; ROUND="23 264"; ELLIPSE="23 304"
SELECT="23 352"; TEXT="23 392"
BX=64; BY=82
# press_drag X0 Y0 X1 Y1: a left drag in board pixels, left pressed at the end.
press_drag() {
  xdotool mousemove --window "$FRAME" $((BX + $1)) $((BY + $2)) mousedown 1
  for i in $(seq 1 8); do
    xdotool mousemove --window "$FRAME" $((BX + $1 + ($3 - $1) * i / 8)) $((BY + $2 + ($4 - $2) * i / 8))
    sleep 0.03
  done
}
drag() { press_drag "$@"; xdotool mouseup 1; sleep 0.2; }
TEAL="0,128,128"

"$BIN/pelfin-cli" new --type 1 -o "$WORK/w.idd" >/dev/null || { echo "FAIL: no work file"; exit 1; }
"$BIN/pelfin" "$WORK/w.idd" >"$WORK/out.txt" 2>&1 &
PID=$!
FRAME=$(wait_window "^$WORK/w.idd - $APP$" 15) || { echo "FAIL: no frame"; exit 1; }
sleep 1

# --- a ring drawn with the rectangle tool is cut out of the 3D board ---------------------
for _ in $(seq 1 50); do
  before=$(pixel "$FRAME" 428 418)
  [ -n "$before" ] && [ "$before" != "$TEAL" ] && break
  sleep 0.2
done
[ -n "$before" ] && [ "$before" != "$TEAL" ] && pass "the uncut board covers the middle" || fail "no board before the edit"
click 25 98          # design edit
click $RECT
drag 60 60 450 450
press_drag 180 180 330 330
shot tool_rectangle_mid_drag
xdotool mouseup 1; sleep 0.3
wait_pixel "$FRAME" $((BX + 250)) $((BY + 180)) "0,0,0" 5 && pass "the rectangle is on the board" ||
  fail "rectangle pixel $(pixel "$FRAME" $((BX + 250)) $((BY + 180)))"
keys "$FRAME" ctrl+s   # "保存終了" in design edit mode
wait_pixel "$FRAME" 428 418 "$TEAL" 10 && pass "the background shows through the cut-out" ||
  fail "hole pixel $(pixel "$FRAME" 428 418)"
shot preview_with_cut_out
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
click 25 98
for tool in PEN ERASER LINE ROUND ELLIPSE SELECT; do
  click ${!tool}
  if [ "$tool" = LINE ]; then
    xdotool mousemove --window "$FRAME" $((BX + 40)) $((BY + 480)) click 1; sleep 0.2
    xdotool mousemove --window "$FRAME" $((BX + 200)) $((BY + 470)) click 1; sleep 0.2
    xdotool mousemove --window "$FRAME" $((BX + 260)) $((BY + 500)); sleep 0.3
    shot tool_line_mid_drag
    xdotool click 3; sleep 0.3
    continue
  fi
  press_drag 100 100 400 400
  shot "tool_$(echo $tool | tr A-Z a-z)_mid_drag"
  xdotool mouseup 1; sleep 0.3
done
# The area selection floats its frame; Escape ends it.
keys "$FRAME" Escape

# --- copy and paste: our own picture comes back as outlines with handles ------------------
click $SELECT
drag 30 30 470 470
keys "$FRAME" ctrl+c
keys "$FRAME" ctrl+v
if wait_window "^白黒変換$" 1 >/dev/null; then
  fail "a picture of the last copy's size asked for the conversion"
  keys "$(wait_window "^白黒変換$" 1)" Escape
fi
xdotool mousemove --window "$FRAME" $((BX + 480)) $((BY + 480)); sleep 0.3
shot floating_pasted_picture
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
if dlg=$(wait_window "^開く$" 5); then
  sleep 0.5
  xdotool type --delay 20 "$WORK/colour.bmp"; xdotool key Return
  if mono=$(wait_window "^白黒変換$" 5); then
    pass "a colour picture brings the monochrome dialog"
    shot monochrome_dialog_start
    # Page steps to the right along the slider's trough: more of the picture turns black.
    for _ in $(seq 1 25); do xdotool mousemove --window "$mono" 200 135 click 1; sleep 0.05; done
    shot monochrome_dialog
    # Filled black shapes on white enclose nothing; inverted they are white shapes on black,
    # each of which becomes an outline.
    xdotool mousemove --window "$mono" 255 135 click 1; sleep 0.4
    shot monochrome_dialog_inverted
    keys "$mono" Return
    sleep 0.5
    xdotool mousemove --window "$FRAME" $((BX + 100)) $((BY + 100)); sleep 0.3
    shot floating_picture_with_handles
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
click $TEXT
if dlg=$(wait_window "^文字入力$" 5); then
  pass "the text tool asks for the text"
  xdotool type --delay 60 "星月A"
  keys "$dlg" Tab Tab space Return
  sleep 1.5
  xdotool mousemove --window "$FRAME" 700 300; sleep 0.3
  shot vertical_text
  keys "$FRAME" Escape
else
  fail "no text input dialog"
fi

# --- Ctrl+O opens a sample, which replaces the board and shows at once ----------------------
row_black() { import -window "$FRAME" -crop "512x1+$BX+$((BY + 256))" -depth 8 txt:- 2>/dev/null | grep -c '#000000'; }
SAMPLE="$BIN/Pelfin_sample/moon.bmp"
want=$(convert "$SAMPLE" -crop 512x1+0+256 -depth 8 txt:- 2>/dev/null | grep -c '#000000')
keys "$FRAME" ctrl+o
if dlg=$(wait_window "^開く$" 5); then
  sleep 0.5
  xdotool type --delay 20 "$SAMPLE"; xdotool key Return
  sleep 1
  got=$(row_black)
  [ "$got" = "$want" ] && pass "the sample shows on the canvas at once" ||
    fail "middle row has $got black pixels, the sample $want"
  shot sample_opened
else
  fail "no picture dialog for Ctrl+O"
fi

kill "$PID" 2>/dev/null; wait "$PID" 2>/dev/null; PID=
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
