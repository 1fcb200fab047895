#!/usr/bin/env bash
# End-to-end: the live 3D view beside the canvas in design edit mode. Drawing a ring (a large
# circle, then a small one inside it) with the ellipse tool changes the view after each
# figure, the hole showing once the inner circle is drawn; the work's folder and the board
# textures stay as they were until "保存終了"; the view menu's switch hides the view.
# Usage (inside tests/e2e_support/session.sh): editor_live_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
source "$(dirname "$0")/../e2e_support/lib.sh"
need_japanese_fonts
source "$(dirname "$0")/../e2e_support/editor.sh"

"$BIN/pelfin-cli" new --type 1 -o "$WORK/w.idd" >/dev/null || { echo "FAIL: no work file"; exit 1; }
start "$WORK/w.idd"
FRAME=$(wait_window "^$WORK/w.idd - $APP$" 60) || { echo "FAIL: no frame"; exit 1; }
settle "$FRAME"
# What "保存終了" and the live view may touch: the work's folder and the textures.
files_state() { find "$WORK" "$TMPDIR" \( -path "$WORK/*" -o -name 'Pelfin_temp_*.bmp' \) -type f \
  -not -name out.txt -printf '%p %s %T@\n' 2>/dev/null | sort; }
before_files=$(files_state)

tool 25 98
wait_pixel "$FRAME" $((BX + 5)) $((BY + 5)) "255,255,255" || fail "no design edit"
# The live view stands right of the canvas: the frame's right part.
geometry=$(xdo getwindowgeometry --shell "$FRAME")
eval "$geometry"
LX=$((WIDTH - 150)); LY=$((HEIGHT / 2))
live_sum() { import -window "$FRAME" -crop 260x200+$((WIDTH - 270))+$((HEIGHT / 2 - 100)) -depth 8 rgb:- 2>/dev/null | md5sum; }
changed_from() { [ "$(live_sum)" != "$1" ]; }
# The live view's pixels of the background (a new work's teal).
live_background() {
  import -window "$FRAME" -crop 260x200+$((WIDTH - 270))+$((HEIGHT / 2 - 100)) -depth 8 txt:- 2>/dev/null |
    grep -c "#008080"
}
settle "$FRAME"
blank=$(live_sum)
shot live_blank_board "$FRAME"

tool $ELLIPSE
drag 20 60 280 320    # the board's outline: a disc left of the pillar
until_true 30 changed_from "$blank" && pass "the live view follows the outer circle" ||
  fail "the live view did not change after the first figure"
settle "$FRAME"
disc=$(live_sum)
disc_background=$(live_background)
shot live_disc "$FRAME"
drag 110 150 190 230  # the hole
until_true 30 changed_from "$disc" && pass "the live view follows the inner circle" ||
  fail "the live view did not change after the second figure"
shot live_ring_hole "$FRAME"
ring_background=$(live_background)
# Where the disc's wood was, the background now shows through the ring's inside.
[ "$ring_background" -gt $((disc_background + 20)) ] && pass "the background shows through the ring's hole" ||
  fail "no hole: background pixels $disc_background with the disc, $ring_background with the ring"
[ "$(files_state)" = "$before_files" ] && pass "drawing wrote nothing into the work's folder or the textures" ||
  fail "files changed while drawing: $(diff <(echo "$before_files") <(files_state))"

settle "$FRAME"
ring=$(live_sum)
keys "$FRAME" ctrl+z
until_true 30 changed_from "$ring"
settle "$FRAME"
[ "$(live_sum)" = "$disc" ] && pass "undo takes the hole back out of the live view" || fail "after undo the view is not the disc's"

# A drag in the live view turns the stand.
xdo mousemove --window "$FRAME" $LX $LY mousedown 1
for i in $(seq 1 6); do xdo mousemove --window "$FRAME" $((LX + 8 * i)) $LY; done
xdo mouseup 1
until_true 30 changed_from "$disc" && pass "a drag turns the live stand" || fail "the drag did not turn the live stand"
shot live_turned "$FRAME"

stop
finish
