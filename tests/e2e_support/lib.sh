# Helpers of the end-to-end scripts, sourced by them inside session.sh: the real pelfin in an X
# server, driven with xdotool, looked at with ImageMagick's import. Every wait has a deadline
# and returns as soon as what it waits for is there.
# Before sourcing set BIN (the folder of the built programs) and SHOTS (the screenshots' folder).

BIN=$(cd "$BIN" && pwd)
mkdir -p "$SHOTS"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelfin-e2e.XXXXXX")
PID=
trap 'stop; rm -rf "$WORK"' EXIT
APP="ﾙｸｾﾘｱ作成ﾂｰﾙ"
TEAL="0,128,128"
failures=0

# pass/fail MESSAGE: one line of the report, with the seconds since the script started.
# A failure also shows what the program last wrote, and whether it still runs.
fail() {
  echo "FAIL [${SECONDS}s]: $*"
  failures=$((failures + 1))
  if [ -n "$PID" ] && ! kill -0 "$PID" 2>/dev/null; then echo "  (the program has ended)"; fi
  [ -s "$WORK/out.txt" ] && tail -n 20 "$WORK/out.txt" | sed 's/^/  pelfin: /'
  # A sanitizer's report ends in a long legend; its first lines say what went wrong.
  [ -s "$WORK/out.txt" ] && grep -m 1 -A 8 'ERROR: [A-Za-z]*Sanitizer' "$WORK/out.txt" | sed 's/^/  pelfin: /'
  return 0
}
pass() { echo "ok [${SECONDS}s]: $*"; }
# finish: the count of failures, and the script's exit code.
finish() { echo "$failures failure(s)"; [ "$failures" -eq 0 ]; }

# need_japanese_fonts: skips the script (exit 77) when the IPA fonts are not installed.
need_japanese_fonts() {
  if ! command -v fc-list >/dev/null; then echo "SKIPPED: fc-list (fontconfig) is not installed"; exit 77; fi
  if ! fc-list -q IPAPGothic; then
    echo "SKIPPED: the IPA fonts are not installed (fonts-ipafont, scripts/install-deps)"; exit 77
  fi
}

# xdo ARGS...: xdotool in a UTF-8 locale, which it needs to type Japanese text.
xdo() { LC_ALL=C.UTF-8 xdotool "$@"; }

now_us() { echo "${EPOCHREALTIME/./}"; }
# until_true SECONDS COMMAND...: true as soon as COMMAND succeeds, false once SECONDS passed.
until_true() {
  local end=$(( $(now_us) + $1 * 1000000 ))
  shift
  while :; do
    "$@" && return 0
    [ "$(now_us)" -ge "$end" ] && return 1
    sleep 0.05
  done
}

# The first visible window whose title (WM_NAME, as a window manager reads it) matches REGEX.
# Each session has an X server of its own, so every window there is the program's.
find_window() {
  local id
  id=$(xdo search --onlyvisible --name "$1" 2>/dev/null | head -1)
  [ -n "$id" ] && echo "$id"
}
# wait_window REGEX [SECONDS]: the id of the first visible window whose name matches.
wait_window() {
  local found
  found=$(until_true "${2:-60}" find_window "$1") || return 1
  echo "$found"
}
# never_shows REGEX SECONDS: true when no visible window matches for the whole time.
never_shows() { ! wait_window "$1" "$2" >/dev/null; }
# wait_gone WINDOW [SECONDS]: true once the window is no longer shown.
hidden() { ! xdo search --onlyvisible --pid "$PID" 2>/dev/null | grep -qx "$1"; }
wait_gone() { until_true "${2:-30}" hidden "$1"; }

# pixel WINDOW X Y: "r,g,b" of the window's pixel, 8 bits each.
pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
# wait_pixel WINDOW X Y RGB [SECONDS]: true once the pixel is RGB; LAST_PIXEL is the last seen.
pixel_is() { LAST_PIXEL=$(pixel "$1" "$2" "$3"); [ "$LAST_PIXEL" = "$4" ]; }
wait_pixel() { LAST_PIXEL=; until_true "${5:-60}" pixel_is "$1" "$2" "$3" "$4"; }
# wait_pixel_not WINDOW X Y RGB [SECONDS]: true once the pixel shows something other than RGB.
pixel_is_not() { LAST_PIXEL=$(pixel "$1" "$2" "$3"); [ -n "$LAST_PIXEL" ] && [ "$LAST_PIXEL" != "$4" ]; }
wait_pixel_not() { LAST_PIXEL=; until_true "${5:-60}" pixel_is_not "$1" "$2" "$3" "$4"; }

# settle WINDOW [SECONDS]: waits until two pictures of the window in a row are the same, so a
# screenshot or a look shows the finished painting rather than half of it.
window_sum() { import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum; }
same_twice() { local s; s=$(window_sum "$1"); [ -n "$s" ] && [ "$s" = "${LAST_SUM:-}" ] && return 0; LAST_SUM=$s; return 1; }
settle() { LAST_SUM=; until_true "${2:-5}" same_twice "$1" || true; }
# shot NAME [WINDOW]: a screenshot of the screen once WINDOW (the root when none) stands still.
shot() { settle "${2:-root}"; import -window root "$SHOTS/$1.png" 2>/dev/null; }

# start ARGS...: pelfin in the background; PID its process.
start() { "$BIN/pelfin" "$@" >"$WORK/out.txt" 2>&1 & PID=$!; }
running() { kill -0 "$PID" 2>/dev/null; }
ended() { ! running; }
# wait_exit SECONDS: the program's exit code, or 124 when it still runs.
wait_exit() {
  local rc
  until_true "$1" ended || return 124
  wait "$PID"; rc=$?; PID=
  return $rc
}
stop() { if [ -n "$PID" ]; then kill -9 "$PID" 2>/dev/null; wait "$PID" 2>/dev/null; PID=; fi; }

# keys WINDOW KEY...: the keys pressed in the window once it has the focus.
keys() { local w=$1; shift; xdo windowfocus --sync "$w" 2>/dev/null; xdo key --delay 40 "$@"; }
# click WINDOW X Y [BUTTON]: a click at window coordinates. The server handles the move before
# the press, so no --sync is needed (and --sync waits out its time when the pointer is there).
click() { xdo mousemove --window "$1" "$2" "$3" click "${4:-1}"; }
# menu WINDOW KEY ITEM: opens the menu with KEY (alt+f ...) and, once it shows, picks ITEM.
visible_count() { xdo search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }
more_shown_than() { [ "$(visible_count)" -gt "$1" ]; }
menu() {
  local before
  before=$(visible_count)
  keys "$1" "$2"
  until_true 30 more_shown_than "$before" || { echo "note: no menu for $2"; return 1; }
  xdo key "$3"
}
