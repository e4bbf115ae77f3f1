#!/bin/sh
# Installs the build into a fresh prefix and checks that the menu entry is valid, that its icons are there, and, where
# the programs are linked whole, that they run from the prefix: the server serves and the driver plays.
# Usage: install.sh BUILD_DIR RUN_PROGRAMS
set -eu
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

entry="$prefix/share/applications/tamsprig.desktop"
desktop-file-validate "$entry"
grep -qx "Exec=$prefix/bin/tamsprig --link %u" "$entry"
grep -qx "MimeType=x-scheme-handler/tamsprig;" "$entry"
for icon in 16x16/apps/tamsprig.png 48x48/apps/tamsprig.png 256x256/apps/tamsprig.png scalable/apps/tamsprig.svg; do
    test -s "$prefix/share/icons/hicolor/$icon"
done
test -d "$prefix/share/tamsprig/content/Configs"
[ "$2" = ON ] || exit 0

"$prefix/bin/tamsprig" --version
"$prefix/bin/tamsprig-server" --data-dir "$home/server" --port 0 >"$home/served" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q "Serving at" "$home/served" && break; sleep 0.2; done
kill "$server"
grep -q "Serving at" "$home/served"
echo state | HOME="$home" "$prefix/bin/tamsprig-drive" --offline | grep -q '"ok":true'
