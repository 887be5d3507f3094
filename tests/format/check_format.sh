#!/usr/bin/env bash
# Lists the C++ files that clang-format would change; fails when there are any.
set -uo pipefail
cd "$(git rev-parse --show-toplevel 2>/dev/null || pwd)"
bad=0
while IFS= read -r f; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f (run: clang-format -i $f)"
    bad=1
  fi
done < <(find game setup tools bench tests -name '*.cpp' -o -name '*.h' | sort)
exit $bad
