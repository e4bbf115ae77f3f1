#!/usr/bin/env bash
# What the release build costs in a window of 540x960 on a virtual display, drawn by Mesa's software driver: how soon
# after starting the program its window shows the first picture (as a new player, RUNS times), and how many cores the
# whole process takes, all its threads and the rasteriser's among them, from its own statistics, while the city map
# and then a level's board are left at rest for SECONDS each, with the frame rate that the game reports meanwhile. The
# driver first wins a few levels, so that no lesson holds the board, and finds where to click. With a folder named, it
# keeps four screenshots of each, a second apart, to compare with those of another tree: what moves must still move.
# Usage: bench/rest.sh [SECONDS] [RUNS] [SCREENSHOTS_FOLDER] (default: 20, 5, none). BIN names another build's bin/.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BIN:-build/release/bin}
game=$bin/tamsprig drive=$bin/tamsprig-drive
seconds=${1:-20} runs=${2:-5} shots=${3:-} won=5
for program in "$game" "$drive"; do
    if [ ! -x "$program" ]; then
        echo "Build it first: cmake --preset release && ninja -C build/release tamsprig tamsprig-drive content" >&2
        exit 2
    fi
done
for tool in Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || { echo "Install $tool (Xvfb, xdotool, imagemagick)" >&2; exit 2; }
done
[ -z "$shots" ] || mkdir -p "$shots"
source bench/scratch.sh
load() { cut -d' ' -f1 /proc/loadavg; }

source bench/route.sh

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
pids+=($!)
read -r display <&3
export DISPLAY=":$display"

echo "the first picture, from starting the program, as a new player (load $(load)):"
pictures=()
for ((run = 0; run < runs; ++run)); do
    rm -rf "$work/new"
    line=$(python3 bench/picture.py Tamsprig 20 "$game" --data-dir "$work/new" --size 540x960)
    echo "    $line"
    pictures+=("$(cut -d' ' -f4 <<<"$line")")
done
echo "    median $(printf '%s\n' "${pictures[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p") s (load $(load))"

"$game" --data-dir "$work/data" --size 540x960 --frame-rate >"$work/frames" 2>"$work/errors" &
pids+=($!)
gamePid=$!
window=$(timeout 20 xdotool search --sync --name '^Tamsprig$' | head -1)
ticks=$(getconf CLK_TCK)
# Processor ticks of the whole process, user and system, of the threads that ended too.
processTicks() { awk '{ print $14 + $15 }' "/proc/$gamePid/stat"; }
# Those of its live threads whose name starts with the word given.
threadTicks() {
    local sum=0 task
    for task in /proc/"$gamePid"/task/*; do
        [[ $(cat "$task/comm" 2>/dev/null) == "$1"* ]] || continue
        sum=$((sum + $(awk '{ print $14 + $15 }' "$task/stat" 2>/dev/null || echo 0)))
    done
    echo "$sum"
}
# The cores taken over SECONDS, and the frame rate the game reported meanwhile.
rest() {
    local mark all0 raster0 all1 raster1
    mark=$(wc -l <"$work/frames")
    all0=$(processTicks) raster0=$(threadTicks llvmpipe)
    sleep "$seconds"
    all1=$(processTicks) raster1=$(threadTicks llvmpipe)
    echo "$1 at rest for $seconds s (load $(load)):"
    awk -v all=$((all1 - all0)) -v raster=$((raster1 - raster0)) -v ticks="$ticks" -v seconds="$seconds" 'BEGIN {
        printf "    %.2f cores in all, %.2f of them in the rasteriser'"'"'s threads, %.2f in the game'"'"'s\n",
            all / ticks / seconds, raster / ticks / seconds, (all - raster) / ticks / seconds }'
    tail -n +"$((mark + 2))" "$work/frames" | sed 's/^/    /'
    if [ -n "$shots" ]; then
        for n in 1 2 3 4; do
            import -window "$window" "$shots/$2-$n.png"
            sleep 1
        done
    fi
}
click() { xdotool mousemove --window "$window" $1 click 1; }

sleep 10
for tap in "${taps[@]}"; do
    read -r name x y <<<"$tap"
    if [ "$name" = mapFlow/level ]; then
        sleep 8
        rest "the city map" map
    fi
    click "$x $y"
    case $name in
        card_paris/play) sleep 6 ;; lesson) sleep 3 ;; *) sleep 4 ;;
    esac
done
sleep 8
rest "a level's board" level
grep -v '^ALSA lib' "$work/errors" || true
