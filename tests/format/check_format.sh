#!/usr/bin/env bash
# Lists the C++ files that clang-format would change; fails when there are any.
set -uo pipefail
cd "$(git rev-parse --show-toplevel 2>/dev/null || pwd)"
mapfile -t files < <(find game setup tools bench tests -name '*.cpp' -o -name '*.h' | sort)
# One clang-format run over every file; its warnings name the files that differ.
bad=$(clang-format --dry-run --Werror "${files[@]}" 2>&1 | grep -oE '^[^:]+\.(cpp|h):' | sort -u | tr -d ':')
if [ -n "$bad" ]; then
  while IFS= read -r f; do echo "not formatted: $f (run: clang-format -i $f)"; done <<<"$bad"
  exit 1
fi
exit 0
