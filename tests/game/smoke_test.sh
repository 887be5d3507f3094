#!/usr/bin/env bash
# Smoke test of the real window: starts bogwaddle3 under Xvfb, lets it reach the main menu,
# takes a picture of what the window shows and checks that the title is on it.
#   smoke_test.sh BOGWADDLE3 TITLE_CHECK DATA_DIR
set -uo pipefail
game=$1 title_check=$2 data=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/b3_smoke_XXXXXX")
trap 'rm -rf "$work"' EXIT
command -v xvfb-run >/dev/null || { echo "smoke: xvfb-run is missing (package xvfb)"; exit 1; }

# Two tries: xvfb-run -a can lose a race for a display number with another X server starting.
for attempt in 1 2; do
  rm -f "$work/window.png"
  SDL_AUDIODRIVER=dummy timeout 90 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    "$game" --data-dir "$data" --window-screenshot "$work/window.png" >"$work/log" 2>&1
  status=$?
  if [ $status -eq 0 ] && [ -s "$work/window.png" ]; then
    exec "$title_check" "$work/window.png"
  fi
  echo "smoke: attempt $attempt ended with status $status"
  cat "$work/log"
  sleep 2
done
exit 1
