#!/usr/bin/env bash
# Runs an end-to-end script in an X server of its own (Xvfb, 1280 x 1024, 24 bits) with a home
# folder of its own, so the program finds no settings of an earlier run, and removes both
# afterwards. The program and the tools run in the C locale whatever the caller's shell set.
# Exits 77 (the tests' skip code) naming the missing tool when one is not installed.
# Usage: session.sh SCRIPT ARGS...
set -uo pipefail
readonly skip=77

for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps installs xvfb, xdotool, imagemagick)"
    exit $skip
  fi
done
# xdotool types Japanese text only in a UTF-8 locale; C.UTF-8 is built into glibc.
if [ "$(LC_ALL=C.UTF-8 locale charmap 2>/dev/null)" != "UTF-8" ]; then
  echo "SKIPPED: the C library has no C.UTF-8 locale for xdotool"
  exit $skip
fi

session=$(mktemp -d "${TMPDIR:-/tmp}/pelfin-e2e-home.XXXXXX")
server=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; fi
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# -displayfd lets the server take a free display number itself and write it down once it
# accepts clients: no race with other X servers started at the same moment. -noreset: by
# default the server resets when its last client leaves, and a program started during the
# reset cannot connect ("could not connect to display").
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" 2>"$session/xvfb.log" &
server=$!
for _ in $(seq 1 600); do
  [ -s "$session/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
display=$(tr -d '[:space:]' <"$session/display")
if [ -z "$display" ]; then
  echo "FAIL: the X server did not start"; cat "$session/xvfb.log"
  exit 1
fi

unset LANG LANGUAGE $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p') QT_QPA_PLATFORM
export DISPLAY=":$display" HOME="$session/home" XDG_CONFIG_HOME="$session/home/.config" \
  XDG_RUNTIME_DIR="$session/home/run" TMPDIR="$session"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$@"
