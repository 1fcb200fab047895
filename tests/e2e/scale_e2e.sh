#!/usr/bin/env bash
# End-to-end: the frame and the 3D preview on a scaled screen, under a window manager. At
# scale 1, 1.5 and 2 the whole framed window lies on the 1280 x 1024 screen and the preview
# shows the whole stand, the same picture at every scale; the small-screen mode shows its
# whole 480 x 360 preview. Screenshots of each scale land in the shots folder.
# Usage (inside tests/e2e_support/session.sh): scale_e2e.sh BIN_DIR SHOT_DIR
set -uo pipefail
BIN=$1
SHOTS=$2
source "$(dirname "$0")/../e2e_support/lib.sh"

for tool in openbox xprop xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps installs openbox and x11-utils)"
    exit 77
  fi
done
openbox >"$WORK/openbox.txt" 2>&1 &
WM=$!
trap 'stop; kill "$WM" 2>/dev/null; wait "$WM" 2>/dev/null; rm -rf "$WORK"' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true 30 wm_running || { echo "FAIL: openbox did not start"; cat "$WORK/openbox.txt"; exit 1; }

TEAL_RGB="rgb(0,128,128)"
# on_screen WINDOW: true when the window with the window manager's frame round it lies inside
# the screen; FRAME is what was seen ("x,y WxH" of the framed window).
on_screen() {
  local x y w h l r t b
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  read -r w h < <(xdo getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
  [ -n "$x" ] && [ -n "$w" ] && [ -n "$b" ] || { FRAME="unknown"; return 1; }
  FRAME="$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b))"
  [ $((x - l)) -ge 0 ] && [ $((y - t)) -ge 0 ] && [ $((x + w + r)) -le 1280 ] && [ $((y + h + b)) -le 1024 ]
}
has_geometry() { SIZE=$(xdo getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'); [ "$SIZE" = "$2" ]; }
# box IMAGE: "W H X Y" of the bounding box of the pixels that are not teal.
box_of_stand() {
  convert "$1" -fill white +opaque "$TEAL_RGB" -fill black -opaque "$TEAL_RGB" -format '%@' info: |
    sed -E 's/([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)/\1 \2 \3 \4/'
}
# view_of SHOT: "W H X Y" of the teal area (the preview's background) of the screenshot.
view_of() {
  convert "$1" -fill black +opaque "$TEAL_RGB" -fill white -opaque "$TEAL_RGB" -format '%@' info: |
    sed -E 's/([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)/\1 \2 \3 \4/'
}
# whole_stand NAME: crops the preview of screenshot NAME to NAME-view.png and checks that the
# stand lies inside it with background all round; VIEW and STAND are what was seen.
whole_stand() {
  local vw vh vx vy sw sh sx sy
  read -r vw vh vx vy < <(view_of "$SHOTS/$1.png")
  VIEW="${vw}x${vh}+${vx}+${vy}"
  convert "$SHOTS/$1.png" -crop "${vw}x${vh}+${vx}+${vy}" +repage "$SHOTS/$1-view.png"
  read -r sw sh sx sy < <(box_of_stand "$SHOTS/$1-view.png")
  STAND="${sw}x${sh}+${sx}+${sy}"
  [ "$sw" -gt $((vw / 8)) ] && [ "$sh" -gt $((vh / 8)) ] && [ "$sx" -ge 2 ] && [ "$sy" -ge 2 ] &&
    [ $((sx + sw)) -le $((vw - 2)) ] && [ $((sy + sh)) -le $((vh - 2)) ]
}
# record_view NAME OUT: the 4:3 middle of NAME-view.png (where the record's 800 x 600 view is
# shown), scaled to 400 x 300.
record_view() {
  local vw vh w h
  read -r vw vh < <(identify -format '%w %h' "$SHOTS/$1-view.png")
  if [ $((vw * 3)) -gt $((vh * 4)) ]; then h=$vh; w=$((vh * 4 / 3)); else w=$vw; h=$((vw * 3 / 4)); fi
  convert "$SHOTS/$1-view.png" -gravity center -crop "${w}x${h}+0+0" +repage -resize '400x300!' "$2"
}

# start_pillar SCALE ARGS...: pelfin at QT_SCALE_FACTOR=SCALE, the pillar stand chosen in the
# type dialog (its region at 250, 110 dialog pixels, scaled); FRAME_ID the frame's window.
start_pillar() {
  local scale=$1 dlg
  shift
  FRAME_ID=
  QT_SCALE_FACTOR=$scale start "$@"
  dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 60) || { fail "scale $scale: no type dialog"; return 1; }
  read -r cx cy < <(awk -v s="$scale" 'BEGIN { printf "%d %d\n", 250 * s, 110 * s }')
  click "$dlg" "$cx" "$cy"
  FRAME_ID=$(wait_window "^無題 - $APP$" 60) || { fail "scale $scale: no frame"; return 1; }
  until_true 30 teal_shown "$FRAME_ID" || fail "scale $scale: no preview in the frame"
}
# teal_shown WINDOW: true once a tenth of the window shows the preview's background.
teal_shown() {
  local part
  part=$(import -window "$1" png:- 2>/dev/null |
    convert - -fill black +opaque "$TEAL_RGB" -fill white -opaque "$TEAL_RGB" -format '%[fx:mean]' info: 2>/dev/null)
  awk -v m="${part:-0}" 'BEGIN { exit !(m > 0.1) }'
}
# design_look SCALE: the design-board stand in design edit mode at QT_SCALE_FACTOR=SCALE, a
# pen stroke across the board, zoomed to 4x: a screenshot to look at the board's pixels and
# the paint tools' icons.
design_look() {
  local scale=$1 dlg frame
  QT_SCALE_FACTOR=$scale start
  dlg=$(wait_window "^作成ﾀｲﾌﾟ選択$" 60) || { fail "scale $scale: no type dialog"; return 1; }
  read -r cx cy < <(awk -v s="$scale" 'BEGIN { printf "%d %d\n", 100 * s, 110 * s }')
  click "$dlg" "$cx" "$cy"
  frame=$(wait_window "^無題 \\[前ﾃﾞｻﾞｲﾝ板\\] - $APP$" 60) || { fail "scale $scale: no design edit"; return 1; }
  read -r wx wy px py < <(awk -v s="$scale" 'BEGIN { printf "%d %d %d %d\n", 200 * s, 300 * s, 23 * s, 96 * s }')
  wait_pixel "$frame" "$wx" "$wy" "255,255,255" || fail "scale $scale: no white board ($LAST_PIXEL)"
  click "$frame" "$px" "$py"  # the pen
  read -r x0 y0 x1 y1 < <(awk -v s="$scale" 'BEGIN { printf "%d %d %d %d\n", 300 * s, 250 * s, 380 * s, 290 * s }')
  xdo mousemove --window "$frame" "$x0" "$y0" mousedown 1
  for i in $(seq 1 8); do xdo mousemove --window "$frame" $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8)); done
  xdo mouseup 1
  keys "$frame" ctrl+plus ctrl+plus
  shot "design-$scale" "$frame"
}

for scale in 1 1.5 2; do
  start_pillar "$scale" || { stop; continue; }
  if until_true 30 on_screen "$FRAME_ID"; then
    pass "scale $scale: the framed window lies on the screen ($FRAME)"
  else
    fail "scale $scale: the framed window is $FRAME on a 1280x1024 screen"
  fi
  shot "scale-$scale"
  if whole_stand "scale-$scale"; then
    pass "scale $scale: the preview ($VIEW) shows the whole stand ($STAND)"
  else
    fail "scale $scale: the stand $STAND is cut by the preview $VIEW"
  fi
  record_view "scale-$scale" "$WORK/record-$scale.png"
  if [ "$scale" = 1 ]; then
    # A frame made smaller by hand: the preview follows the view's new size.
    xdo windowsize "$FRAME_ID" 560 420
    until_true 30 has_geometry "$FRAME_ID" 560x420 || fail "the frame was not resized ($SIZE)"
    shot "scale-1-shrunk"
    if whole_stand "scale-1-shrunk"; then
      pass "a shrunk frame: the preview ($VIEW) shows the whole stand ($STAND)"
    else
      fail "a shrunk frame: the stand $STAND is cut by the preview $VIEW"
    fi
  fi
  stop
  design_look "$scale"
  stop
done

# The same stand at every scale: the record's view, scaled to one size, differs only by the
# rendering's own edges.
for scale in 1.5 2; do
  if [ -s "$WORK/record-1.png" ] && [ -s "$WORK/record-$scale.png" ]; then
    diff=$(compare -metric RMSE "$WORK/record-1.png" "$WORK/record-$scale.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/')
    if awk -v d="$diff" 'BEGIN { exit !(d < 0.08) }'; then
      pass "scale $scale: the preview is the 1x picture at its own size (RMSE $diff)"
    else
      fail "scale $scale: the preview differs from the 1x one (RMSE $diff)"
    fi
  else
    fail "scale $scale: no record view to compare with the 1x one"
  fi
done

# The small screen: the whole 480 x 360 preview beside the parts toolbar.
start_pillar 1 -s && {
  shot small-screen
  if whole_stand small-screen; then
    pass "-s: the stand is whole in the preview ($VIEW)"
  else
    fail "-s: the stand $STAND is cut by the preview $VIEW"
  fi
  read -r vw vh _ _ < <(view_of "$SHOTS/small-screen.png")
  if [ "$vw" -ge 480 ] && [ "$vh" -ge 360 ]; then
    pass "-s: the preview shows all of its 480x360 (${vw}x${vh})"
  else
    fail "-s: the preview shows ${vw}x${vh} of 480x360"
  fi
  on_screen "$FRAME_ID" || fail "-s: the framed window is $FRAME"
}
stop

finish
