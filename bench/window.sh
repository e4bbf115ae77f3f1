#!/usr/bin/env bash
# Plays a level of the release build in a window of 540x960 on a virtual display, drawn by Mesa's software driver, and
# prints the game's frame rate: on the globe and the map on the way, with the board at rest, and while tiles are
# swapped. The driver first wins a few levels in the same folder, so that no lesson holds the board, and finds where
# to click. Usage: bench/window.sh [LEVELS_WON] [SECONDS] [SCREENSHOT.png] (default: 5, 30, none)
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/bin/tamsprig drive=build/release/bin/tamsprig-drive
won=${1:-5} seconds=${2:-30} screenshot=${3:-}
for program in "$game" "$drive"; do
    if [ ! -x "$program" ]; then
        echo "Build it first: cmake --preset release && ninja -C build/release tamsprig tamsprig-drive content" >&2
        exit 2
    fi
done
source bench/scratch.sh

source bench/route.sh

# The window.
exec 3< <(Xvfb -displayfd 1 -screen 0 1080x1920x24 -nolisten tcp 2>/dev/null)
pids+=($!)
read -r display <&3
export DISPLAY=":$display"
"$game" --data-dir "$work/data" --size 540x960 --frame-rate >"$work/frames" 2>"$work/errors" &
pids+=($!)
gamePid=$!
window=$(timeout 20 xdotool search --sync --name '^Tamsprig$' | head -1)
click() {
    xdotool mousemove --window "$window" $1 click 1
}
phase() {
    local from=$1
    echo "$2 (load $(cut -d' ' -f1 /proc/loadavg)):"
    tail -n +"$((from + 1))" "$work/frames" | sed 's/^/    /'
}
lines() { wc -l <"$work/frames"; }

mark=$(lines)
sleep 10
for tap in "${taps[@]}"; do
    read -r name x y <<<"$tap"
    click "$x $y"
    # The globe's flight to the map, a bubble's entrance, the start pop-up's.
    case $name in
        card_paris/play) sleep 6 ;; lesson) sleep 3 ;; *) sleep 4 ;;
    esac
done
phase "$mark" "the globe, the map and the way into the level"
sleep 8
mark=$(lines)
sleep $((seconds / 2 + 5))
phase "$mark" "the board at rest"

mark=$(lines)
end=$((SECONDS + seconds))
while ((SECONDS < end)); do
    x=$((boardX + boardW / 10 + RANDOM % (boardW * 8 / 10)))
    y=$((boardY + boardH / 10 + RANDOM % (boardH * 8 / 10)))
    case $((RANDOM % 4)) in
        0) dx=50 dy=0 ;; 1) dx=-50 dy=0 ;; 2) dx=0 dy=50 ;; *) dx=0 dy=-50 ;;
    esac
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.05 \
        mousemove --window "$window" "$((x + dx / 2))" "$((y + dy / 2))" sleep 0.05 \
        mousemove --window "$window" "$((x + dx))" "$((y + dy))" mouseup 1
    sleep 0.7
done
sleep 5
phase "$mark" "swapping tiles"
[ -z "$screenshot" ] || import -window "$window" "$screenshot"
echo "the game's peak resident memory: $(($(grep VmHWM "/proc/$gamePid/status" | tr -dc 0-9) / 1024)) MB"
grep -v '^ALSA lib' "$work/errors" || true
