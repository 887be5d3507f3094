#!/usr/bin/env bash
# Installs the build into a DESTDIR with prefix /usr, checks what went where (programs,
# manual pages, icons, menu entry and metadata, which must validate), then plays a game script
# headless from the installed tree with its data folder mounted read-only: the game must find
# its data from its own place and keep the records under $XDG_DATA_HOME/bogwaddle3/.
#   install_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -uo pipefail
build=$1 src=$2 app_id=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/b3_install_XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

if ! DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log"; exit 1
fi
usr=$work/root/usr

for p in bogwaddle3 bogwaddle3-setup bogwaddle3-unins bogwaddle3-setupc bogwaddle3-setupsys bogwaddle3-datac; do
  [ -x "$usr/bin/$p" ] || bad "no program bin/$p"
  page=$usr/share/man/man1/$p.1.gz
  if [ -s "$page" ]; then
    zcat "$page" | grep -q "^$p \\\\- " || bad "the manual page of $p has no NAME line for $p"
    zcat "$page" | grep -q '^\.SH DESCRIPTION' || bad "the manual page of $p has no DESCRIPTION"
  else
    bad "no manual page share/man/man1/$p.1.gz"
  fi
done
extra=$(ls "$usr/bin" | grep -v -x -e bogwaddle3 -e 'bogwaddle3-setup' -e 'bogwaddle3-unins' -e 'bogwaddle3-setupc' \
        -e 'bogwaddle3-setupsys' -e 'bogwaddle3-datac')
[ -z "$extra" ] || bad "unexpected programs in bin/: $extra"
[ "$(readlink "$usr/games/bogwaddle3")" = ../bin/bogwaddle3 ] || bad "no link games/bogwaddle3 to the game"

for s in 16 22 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${s}x${s}/apps/bogwaddle3.png
  file -b "$icon" | grep -q "PNG image data, $s x $s, 8-bit/color RGBA" || bad "icon $icon: $(file -b "$icon")"
done

for f in d0.b3 w0.b3 b3record.b3 b3help.htm; do
  [ -s "$usr/share/bogwaddle3/$f" ] || bad "no data file share/bogwaddle3/$f"
done
for f in README.md copyright changelog.gz b3help.htm screenshots/map.png screenshots/hole.png screenshots/fight.png; do
  [ -s "$usr/share/doc/bogwaddle3/$f" ] || bad "no share/doc/bogwaddle3/$f"
done

desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop" || bad "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; bad "appstreamcli validate"; }
# The desktop groups the windows by their class: the entry names the class the game sets.
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
grep -q "kGameWindowClass = \"$class\"" "$src/game/platform/sdl/window_icon.h" ||
  bad "StartupWMClass=$class is not the game window's class"

version=$("$usr/bin/bogwaddle3" --version) || bad "bogwaddle3 --version failed"
[ "$version" = "Bogwaddle III 3.0.0" ] || bad "bogwaddle3 --version said \"$version\""

# The installed game with a read-only data folder: a mount namespace binds it read-only (so
# even root cannot write there); without one an unprivileged user's chmod does it.
data=$usr/share/bogwaddle3
(cd "$data" && find . -type f -exec sha256sum {} + | sort) >"$work/data.before"
mkdir -p "$work/play" "$work/home" "$work/xdg"
# Plays SCRIPT with the installed game (no --data-dir), the transcript into the play folder.
play() {
  local script=$1 name
  name=$(basename "${script%.script}")
  local run=(env -u XDG_CONFIG_HOME HOME="$work/home" XDG_DATA_HOME="$work/xdg"
             timeout 60 "$usr/bin/bogwaddle3" --headless --script "$script" --transcript "$work/play/$name.txt" --seed 1)
  if [ "$read_only" = mount ]; then
    (cd "$work/play" && unshare -rm bash -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' \
      _ "$data" "${run[@]}")
  else
    (cd "$work/play" && "${run[@]}")
  fi
}
if unshare -rm true 2>/dev/null; then
  read_only=mount
elif [ "$(id -u)" -ne 0 ]; then
  read_only=chmod
  chmod -R a-w "$data"
else
  echo "SKIP: no mount namespace to make the data folder read-only for root"
  exit 77
fi
play "$src/tests/game/scripts/main_menu.script" || bad "the installed game ended with status $? (main menu)"
diff -u "$src/tests/game/scripts/main_menu.expected" "$work/play/main_menu.txt" || bad "the transcript differs"
play "$src/tests/package/view_records.script" || bad "the installed game ended with status $? (records)"
grep -q "The 50 Heaviest Fish for All Worlds" "$work/play/records.txt" || bad "the records were not shown: $(cat "$work/play/view_records.txt")"
[ -s "$work/xdg/bogwaddle3/b3record.b3" ] || bad "no records file under \$XDG_DATA_HOME/bogwaddle3/"
(cd "$data" && find . -type f -exec sha256sum {} + | sort) >"$work/data.after"
diff -u "$work/data.before" "$work/data.after" || bad "the game changed its installed data folder"

[ $fail -eq 0 ] && echo "install into DESTDIR and play: passed"
exit $fail
