#!/bin/bash
# A second start of the game on the same data folder: with a link it hands the link to the game that runs, which opens
# it as a tapped one; without, it only brings that game to the front. Either ends at once, and opens no window.
# Usage: two-starts.sh GAME DRIVER
set -eu
game=$1
driver=$2
folder=$(mktemp -d)
trap 'exec 3>&- 4<&-; wait; rm -rf "$folder"' EXIT
export HOME=$folder/home XDG_RUNTIME_DIR=$folder/run
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
mkfifo "$folder/commands" "$folder/answers"
"$driver" --data-dir "$folder/data" <"$folder/commands" >"$folder/answers" 2>"$folder/errors" &
exec 3>"$folder/commands" 4<"$folder/answers"

ask() {
    echo "$1" >&3
    IFS= read -r -t 120 answer <&4 || { echo "no answer to $1" >&2; cat "$folder/errors" >&2; exit 1; }
    echo "$answer"
}

ask "frames 300" >/dev/null
test -S "$XDG_RUNTIME_DIR"/tamsprig/game-*.socket
[ "$(ask state | grep -o '"modal":"[^"]*"')" = '"modal":""' ]

timeout 20 "$game" --data-dir "$folder/data" --link 'tamsprig://modal?action=open_store' | grep -q "link was opened"
ask "frames 200" >/dev/null
ask state | grep -q '"modal":"StoreModal"'

# A game in the background, as when the link was clicked in another window, opens it once it is back in front.
ask "tap StoreModal/close" >/dev/null
ask "focus 0" >/dev/null
timeout 20 "$game" --data-dir "$folder/data" --link 'tamsprig://modal?action=open_store' | grep -q "link was opened"
ask "frames 100" >/dev/null
ask state | grep -q '"modal":""'
ask "focus 1" >/dev/null
ask "frames 200" >/dev/null
ask state | grep -q '"modal":"StoreModal"'

timeout 20 "$game" --data-dir "$folder/data" | grep -q "brought to the front"
timeout 20 "$game" --data-dir "$folder/data" --link | grep -q "brought to the front"
ask "frames 10" | grep -q '"ok":true'
ask quit >/dev/null || true
