# The design editor's places in the frame, for the end-to-end scripts (sourced after lib.sh):
# the design tool bar's buttons (window coordinates), the board's top-left pixel at 1x, and
# drags in board pixels. FRAME is the main window's id.
PEN="23 96"; ERASER="23 136"; LINE="23 184"; RECT="23 225"; ROUND="23 264"; ELLIPSE="23 304"
SELECT="23 352"; TEXT="23 392"
BX=64; BY=81
# press_drag X0 Y0 X1 Y1: a left drag in board pixels, left pressed at the end.
press_drag() {
  xdo mousemove --window "$FRAME" $((BX + $1)) $((BY + $2)) mousedown 1
  for i in $(seq 1 8); do
    xdo mousemove --window "$FRAME" $((BX + $1 + ($3 - $1) * i / 8)) $((BY + $2 + ($4 - $2) * i / 8))
  done
}
drag() { press_drag "$@"; xdo mouseup 1; }
# tool BUTTON: a click on a button of the frame.
tool() { click "$FRAME" "$1" "$2"; }
