#!/usr/bin/env bash
# The real-window tests: one Xvfb server for the whole suite (a 1920 x 1080 desktop), the cases
# in window_test.py.
#   run_window_tests.sh BOGWADDLE3 DATA_DIR SETUP SETUPC SETUP_EXAMPLE_TOML [unittest arguments]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v xvfb-run >/dev/null || { echo "window tests: xvfb-run is missing (package xvfb)"; exit 1; }
# The Debian Python that has python3-xlib, not another python3 earlier on the PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import Xlib.ext.xtest' 2>/dev/null ||
  { echo "window tests: python3-xlib is missing (scripts/install-deps.sh installs it)"; exit 1; }
# Two tries at starting the server: xvfb-run -a can lose a race for a display number. A run
# that reached the server is not tried again.
for attempt in 1 2; do
  timeout 300 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$python" "$here/window_test.py" "$@" \
    2>&1 | tee "${TMPDIR:-/tmp}/b3_window_tests.$$"
  status=${PIPESTATUS[0]}
  reached=$(grep -c "the X server is up" "${TMPDIR:-/tmp}/b3_window_tests.$$")
  rm -f "${TMPDIR:-/tmp}/b3_window_tests.$$"
  [ "$status" -eq 0 ] || [ "$reached" -gt 0 ] && exit "$status"
  echo "window tests: no X server (status $status, attempt $attempt)"
  sleep 2
done
exit 1
