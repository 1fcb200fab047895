#!/usr/bin/env bash
# Start-up benchmark: how long pelfin takes from its start to its first painted picture, side
# by side with the barest Qt Widgets window (bare_qt_window), in an X server of its own.
# Both programs write "painted" once their first paint is on the screen (pelfin when
# PELFIN_FIRST_PAINT_REPORT is set). The runs are interleaved after a warm-up run of each, so
# both see the same warm caches and the same machine load; the medians are reported.
# Usage: bench/startup/startup.sh [BUILD_DIR] [RUNS]   (make bench runs it with build/ and 15)
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
pelfin="$build/bin/pelfin"
bare="$build/bench/bare_qt_window"
for tool in Xvfb; do
  command -v "$tool" >/dev/null || { echo "startup: SKIPPED, $tool is not installed (scripts/install-deps)"; exit 0; }
done
for program in "$pelfin" "$bare" "$build/bin/pelfin-cli"; do
  [ -x "$program" ] || { echo "startup: $program is not built"; exit 1; }
done

session=$(mktemp -d "${TMPDIR:-/tmp}/pelfin-startup.XXXXXX")
server=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; fi
  rm -rf "$session"
}
trap cleanup EXIT
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" 2>"$session/xvfb.log" &
server=$!
for _ in $(seq 1 600); do [ -s "$session/display" ] && break; kill -0 "$server" 2>/dev/null || break; sleep 0.05; done
display=$(tr -d '[:space:]' <"$session/display")
[ -n "$display" ] || { echo "startup: the X server did not start"; exit 1; }
unset LANG LANGUAGE QT_QPA_PLATFORM $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p')
export DISPLAY=":$display" HOME="$session/home" XDG_CONFIG_HOME="$session/home/.config" \
  XDG_RUNTIME_DIR="$session/run" PELFIN_FIRST_PAINT_REPORT=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$build/bin/pelfin-cli" new --type 2 -o "$session/work.idd" >/dev/null || exit 1

# once NAME PROGRAM ARGS...: milliseconds from the start to "painted" (empty on a timeout).
once() {
  local fifo="$session/fifo" tmp line start end pid
  rm -f "$fifo" && mkfifo "$fifo"
  tmp=$(mktemp -d "$session/tmp.XXXXXX")  # a fresh temporary folder: no copies of earlier runs
  rm -f "$session/.~lock.work.idd#"
  start=${EPOCHREALTIME/./}
  TMPDIR="$tmp" "$@" >"$fifo" 2>/dev/null &
  pid=$!
  line=
  read -r -t 30 line <"$fifo"
  end=${EPOCHREALTIME/./}
  kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  rm -rf "$tmp"
  [ "$line" = painted ] && echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

names=(bare bare_text pelfin pelfin_work)
commands=("$bare" "$bare --text" "$pelfin" "$pelfin $session/work.idd")
for c in "${commands[@]}"; do once $c >/dev/null; done  # warm-up
declare -A times
for _ in $(seq 1 "$runs"); do
  for i in "${!names[@]}"; do
    ms=$(once ${commands[$i]})
    [ -n "$ms" ] && times[${names[$i]}]+="$ms "
  done
done
m_bare=$(tr ' ' '\n' <<<"${times[bare]:-}" | grep . | median)
m_text=$(tr ' ' '\n' <<<"${times[bare_text]:-}" | grep . | median)
m_type=$(tr ' ' '\n' <<<"${times[pelfin]:-}" | grep . | median)
m_work=$(tr ' ' '\n' <<<"${times[pelfin_work]:-}" | grep . | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0 && a != "-") printf "%.2f", a / b; else print "-" }'; }
echo "start-up to the first paint, warm, median of $runs runs (ms)"
# The last column compares with the bare window that also writes a line of text, so loads a
# font as every window with text does.
printf '%-40s %8s %8s %6s %10s\n' "comparison" "pelfin" "bare Qt" "ratio" "vs +text"
printf '%-40s %8s %8s %6s %10s\n' "stand-type picture (no work named)" "$m_type" "$m_bare" "$(ratio "$m_type" "$m_bare")" "$(ratio "$m_type" "$m_text")"
printf '%-40s %8s %8s %6s %10s\n' "the stand of a work named at start" "$m_work" "$m_bare" "$(ratio "$m_work" "$m_bare")" "$(ratio "$m_work" "$m_text")"
printf '%-40s %8s %8s %6s\n' "(bare window with a line of text)" "$m_text" "$m_bare" "$(ratio "$m_text" "$m_bare")"
