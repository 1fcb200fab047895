#!/usr/bin/env bash
# End-to-end, under a window manager (openbox), as a pupil at the keyboard: the stand type
# chosen by keys alone; a settings dialog opened from the parts menu, a board moved and the
# work saved with Ctrl+S without the mouse, also while the dialog has the keyboard; numbers
# the stand cannot take, typed into the boxes, leave the boxes and the saved work equal; the
# wood grain picked by the arrows. The boxes are read back through the clipboard.
# Usage (inside tests/e2e_support/session.sh): keyboard_boxes_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
for tool in openbox xclip xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps installs openbox, xclip, x11-utils)"
    exit 77
  fi
done
source "$(dirname "$0")/../e2e_support/lib.sh"

# The window manager decides who gets the focus; the script's own, ended with it.
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
WM=$!
trap 'stop; kill "$WM" 2>/dev/null; wait "$WM" 2>/dev/null; rm -rf "$WORK"' EXIT
# Ready once openbox has claimed the screen (its check window on the root); xdotool's own
# error text alone is no sign of a running manager.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! until_true 30 wm_ready; then
  echo "FAIL: openbox did not start"; cat "$WORK/openbox.log"; exit 1
fi

# field WORK NAME: the record's field (an array as "a b") as pelfin-cli shows it, one decimal.
field() {
  "$BIN/pelfin-cli" show "$1" | tr -d ' \n' | grep -o "\"$2\":\(\[[^]]*\]\|[-0-9.e]*\)" |
    sed 's/^[^:]*://; s/[][]//g; s/,/ /g' | awk '{ for (i = 1; i <= NF; i++) printf "%s%.1f", (i > 1 ? " " : ""), $i }'
}
# box WINDOW X Y: the text of the box at (X, Y) of the window, through the clipboard. The
# click puts the keyboard into the box; reading it ends nothing (Ctrl+A, Ctrl+C).
box() {
  click "$1" "$2" "$3"
  xdo key --delay 40 ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null
}
# typed WINDOW X Y TEXT: TEXT typed over the box's text.
typed() { click "$1" "$2" "$3"; xdo key --delay 40 ctrl+a; xdo type --delay 60 "$4"; }
focused_is() { [ "$(xdo getwindowfocus 2>/dev/null)" = "$1" ]; }
active_is() { [ "$(xdo getactivewindow 2>/dev/null)" = "$1" ]; }
saved_as() { [ "$(field "$1" "$2")" = "$3" ]; }

# The board dialog's X and Z boxes and the base dialog's straight box and size box (client
# pixels of the dialogs at 1x).
X_BOX="265 52"; Z_BOX="265 86"
STRAIGHT="40 42"; SIZE_BOX="110 75"; GRAIN_BOX="232 62"; COLOUR_BUTTON="245 28"

# --- the stand type by keys alone --------------------------------------------------------
start
if dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 60); then
  until_true 20 active_is "$dlg" || fail "the type dialog is not active"
  shot keys_type_focus_frame "$dlg"
  xdo key --delay 80 Right
  shot keys_type_focus_pillar "$dlg"
  xdo key space
  if wait_gone "$dlg" 30 && frame=$(wait_window "^無題 - $APP$" 60); then
    pass "Right and Space choose the pillar stand"
    wait_pixel "$frame" 120 450 "$TEAL" || fail "pillar stand: view pixel $LAST_PIXEL"
    xdo key ctrl+s
    if sa=$(wait_window "^名前を付けて保存$" 60); then
      xdo type --delay 20 "$WORK/keys"; xdo key Return
      wait_window "^$WORK/keys.idd - $APP$" 60 >/dev/null || fail "no title with the saved work"
      [ "$(field "$WORK/keys.idd" stand_type)" = "2.0" ] && pass "the work saved by keys is a pillar stand" ||
        fail "stand type saved: $(field "$WORK/keys.idd" stand_type)"
    else
      fail "Ctrl+S opened no Save As dialog"
    fi
  else
    fail "the keys chose no stand"
  fi
else
  fail "no type dialog (running: $(running && echo yes || echo no); openbox: $(kill -0 "$WM" 2>/dev/null && echo running || echo gone); windows: $(xdo search --onlyvisible --name . 2>/dev/null | while read -r w; do xdo getwindowname "$w"; done | tr '\n' '|'))"
  cat "$WORK/out.txt" "$WORK/openbox.log"
fi
stop

# --- a board moved and saved without the mouse --------------------------------------------
W="$WORK/board.idd"
"$BIN/pelfin-cli" new --type 1 -o "$W" >/dev/null
x0=$(field "$W" board_pos_x); z0=$(field "$W" board_pos_z)
start "$W"
frame=$(wait_window "^$W - $APP$" 60) || { fail "no main window"; finish; exit; }
wait_pixel "$frame" 120 450 "$TEAL" || fail "work file: view pixel $LAST_PIXEL"
until_true 20 active_is "$frame" || xdo windowactivate --sync "$frame"
menu "$frame" alt+p f
if dlg=$(wait_window "^前ﾃﾞｻﾞｲﾝ板の変更$" 30); then
  pass "the parts menu opens the front board's settings"
  sleep 0.5
  if focused_is "$frame" && active_is "$frame"; then
    pass "the main window keeps the keyboard when the dialog opens"
  else
    fail "the focus went to $(xdo getwindowfocus) (main window $frame, dialog $dlg)"
  fi
  shot keys_board_dialog_opened
  xdo key --delay 80 Right Right Right Up
  xdo key ctrl+s
  if until_true 20 saved_as "$W" board_pos_x "0.3 0.0"; then
    pass "three Rights moved the front board to x 0.3 and Ctrl+S saved it"
  else
    fail "saved x $(field "$W" board_pos_x), was $x0"
  fi
  [ "$(field "$W" board_pos_z | cut -d' ' -f1)" = "-1.7" ] && pass "Up moved it back to z -1.7" ||
    fail "saved z $(field "$W" board_pos_z), was $z0"

  # The dialog given the keyboard (by the window manager, not the mouse): the arrows still move
  # the board and Ctrl+S still saves.
  xdo windowactivate --sync "$dlg"
  until_true 20 active_is "$dlg" || fail "the dialog could not be activated"
  xdo key --delay 80 Left
  xdo key ctrl+s
  until_true 20 saved_as "$W" board_pos_x "0.2 0.0" && pass "Ctrl+S saves while the dialog has the keyboard" ||
    fail "saved from the dialog: x $(field "$W" board_pos_x)"

  # --- numbers the stand cannot take -----------------------------------------------------
  typed "$dlg" $X_BOX 20
  shot refused_x_box
  typed "$dlg" $Z_BOX 5
  xdo key ctrl+s
  sleep 0.5
  shot after_refused_save
  bx=$(box "$dlg" $X_BOX); bz=$(box "$dlg" $Z_BOX)
  sx=$(field "$W" board_pos_x | cut -d' ' -f1); sz=$(field "$W" board_pos_z | cut -d' ' -f1)
  if [ -n "$bx" ] && [ -n "$bz" ] && [ "$bx" = "$sx" ] && [ "$bz" = "$sz" ]; then
    pass "X 20 and Z 5 refused: the boxes show $bx / $bz, the saved work has $sx / $sz"
  else
    fail "boxes $bx / $bz, saved $sx / $sz"
  fi
  [ "$sx" = "0.2" ] && [ "$sz" = "-1.7" ] || fail "the refused numbers changed the work: $sx / $sz"
  keys "$dlg" Escape
  wait_gone "$dlg" || fail "Escape left the board dialog open"
else
  fail "no board dialog from the parts menu"
fi

# --- the corner size over its limit, and the wood grain by the arrows ----------------------
menu "$frame" alt+p d
if base=$(wait_window "^台座の設定$" 30); then
  pass "the parts menu opens the base's settings"
  click "$base" $STRAIGHT
  before=$(box "$base" $SIZE_BOX)
  typed "$base" $SIZE_BOX 9
  shot refused_corner_size
  xdo key ctrl+s
  sleep 0.5
  shown=$(box "$base" $SIZE_BOX); saved=$(field "$W" base_corner)
  if [ -n "$shown" ] && [ "$shown" = "$saved" ] && [ "$shown" = "$before" ]; then
    pass "corner size 9 refused: the box and the saved work both have $saved"
  else
    fail "corner size: box $shown, saved $saved, before $before"
  fi
  click "$base" $SIZE_BOX
  xdo key --delay 80 Up Up
  xdo key ctrl+s
  sleep 0.5
  stepped=$(awk -v b="$before" 'BEGIN { printf "%.1f", b + 0.2 }')
  until_true 20 saved_as "$W" base_corner "$stepped" && pass "Up twice steps the corner size to $stepped" ||
    fail "after Up Up: saved $(field "$W" base_corner), box $(box "$base" $SIZE_BOX)"

  click "$base" $GRAIN_BOX
  click "$base" $COLOUR_BUTTON
  if grain=$(wait_window "^木目選択$" 30); then
    xdo key --delay 80 Right Right
    shot keys_wood_grain "$grain"
    xdo key Return
    wait_gone "$grain" || fail "Enter left the wood-grain dialog open"
    xdo key ctrl+s
    until_true 20 saved_as "$W" base_grain "3.0" && pass "Right Right and Enter pick wood grain 3" ||
      fail "grain saved: $(field "$W" base_grain)"
    [ "$(field "$W" board_pos_x | cut -d' ' -f1)" = "0.2" ] ||
      fail "the arrows in the wood-grain dialog moved the board: x $(field "$W" board_pos_x)"
  else
    fail "no wood-grain dialog"
  fi
else
  fail "no base dialog from the parts menu"
fi
stop
finish
