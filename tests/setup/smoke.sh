#!/usr/bin/env bash
# The real window: setup under Xvfb draws its background and first window, saves a
# screenshot and ends.
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/setupc" -q "$2" -o "$work/data"
ln -s "$bin/setup" "$work/data/setup"
xvfb-run -a -s "-screen 0 800x600x24" "$work/data/setup" --root "$work/root" --profile win95 \
  --screenshot "$work/shot.png" --transcript "$work/transcript.txt"
grep -q '^started "Pond Notes"' "$work/transcript.txt"
grep -qx 'exit 0' "$work/transcript.txt"
# A PNG of the whole screen.
[ "$(head -c 4 "$work/shot.png" | tail -c 3)" = "PNG" ]
[ "$(stat -c %s "$work/shot.png")" -gt 2000 ]
echo "setup smoke: window drawn"
