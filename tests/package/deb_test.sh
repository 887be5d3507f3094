#!/usr/bin/env bash
# Builds the Debian package once with CPack (in a temporary folder) and checks it: what it
# holds and where, its dependencies from the binaries, and lintian without an error.
#   deb_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/b3_deb_XXXXXX")
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; exit 1
fi
deb=$(ls "$work"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: cpack made no .deb"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' >"$work/files"
for f in /usr/bin/bogwaddle3 /usr/bin/bogwaddle3-setup /usr/bin/bogwaddle3-unins /usr/bin/bogwaddle3-setupc \
         /usr/bin/bogwaddle3-setupsys /usr/bin/bogwaddle3-datac /usr/share/bogwaddle3/d0.b3 \
         /usr/share/bogwaddle3/b3record.b3 /usr/share/man/man1/bogwaddle3.1.gz \
         /usr/share/icons/hicolor/256x256/apps/bogwaddle3.png /usr/share/doc/bogwaddle3/copyright \
         /usr/share/doc/bogwaddle3/changelog.gz; do
  grep -q -x "$f" "$work/files" || bad "the package lacks $f"
done
outside=$(grep -v -e '^/usr$' -e '^/usr/' -e '^/$' -e '^$' "$work/files")
[ -z "$outside" ] || bad "files outside /usr: $outside"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2 libsdl2-mixer libsdl2-ttf libsqlite3 libfontconfig1 fonts-liberation; do
  echo "$depends" | grep -q "\\b$lib\\b" || bad "Depends lacks $lib: $depends"
done

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1
status=$?
cat "$work/lintian.log"
[ $status -eq 0 ] || bad "lintian found errors"

[ $fail -eq 0 ] && echo "Debian package: passed"
exit $fail
