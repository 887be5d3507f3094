#!/usr/bin/env bash
# Brings every Debian 12 package the project needs to build, run and test.
# Idempotent: quiet when everything is present; runs `apt-get update` once, only when
# something must be installed. Works as root or through sudo.
set -euo pipefail

packages=(
  # compilers and build tools
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev clang-format
  # libraries
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libimgui-dev libstb-dev zlib1g-dev
  libsqlite3-dev libfontconfig-dev libfreetype-dev libgtest-dev libgmock-dev libtomlplusplus-dev
  libisal-dev
  # fonts the game draws with (Courier New -> Liberation Mono, Arial -> Liberation Sans)
  fonts-liberation fontconfig
  # tests and tools
  xvfb xauth xdg-utils sqlite3 python3 python3-xlib
  # the desktop files, manual pages and the Debian package, and their checks
  desktop-file-utils appstream help2man dpkg-dev fakeroot file lintian
  # the private mount namespace of the programs setup runs (its own folder read-only)
  bubblewrap
  # the yardsticks of install_bench (igzip)
  isal
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
log=$(mktemp)
if ! { "${as_root[@]}" apt-get update -qq &&
       "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
         "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "install-deps: installing packages failed" >&2
  exit 1
fi
rm -f "$log"
