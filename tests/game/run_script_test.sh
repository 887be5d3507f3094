#!/usr/bin/env bash
# Runs one game script headless and compares its transcript with the expected one.
#   run_script_test.sh BOGWADDLE3 TITLE_CHECK DATA_DIR SCRIPT
# Directives in the script's comments:
#   # without: d3.b3 d1.b3   run with a copy of the data folder that lacks these files
#   # status: N              the exit status expected (default 0)
#   # check-title: PNG TXT   run the title check on a screenshot and a texts file it wrote
# The expected transcript is SCRIPT with the extension .expected beside it.
set -uo pipefail
game=$1 title_check=$2 data=$3 script=$4
expected=${script%.script}.expected
name=$(basename "${script%.script}")
work=$(mktemp -d "${TMPDIR:-/tmp}/b3_script_${name}_XXXXXX")
trap 'rm -rf "$work"' EXIT

directive() { sed -n "s/^# $1: *//p" "$script" | head -n 1; }

without=$(directive without)
if [ -n "$without" ]; then
  mkdir "$work/data"
  cp -r "$data"/. "$work/data/"
  for f in $without; do rm -f "$work/data/$f"; done
  data=$work/data
fi
want_status=$(directive status)
want_status=${want_status:-0}

cd "$work"
timeout 60 "$game" --headless --script "$script" --transcript transcript.txt --data-dir "$data" --seed 1
status=$?
fail=0
if [ "$status" -ne "$want_status" ]; then
  echo "$name: exit status $status, expected $want_status"
  fail=1
fi
if ! diff -u "$expected" transcript.txt; then
  echo "$name: the transcript differs from $expected"
  fail=1
fi
check=$(directive check-title)
if [ -n "$check" ]; then
  # shellcheck disable=SC2086
  "$title_check" $check || fail=1
fi
[ $fail -eq 0 ] && echo "$name: passed"
exit $fail
