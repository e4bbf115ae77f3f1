#!/usr/bin/env bash
# Plays the release build without a display, as a new player, and prints its budgets: how soon the first frame is done,
# how soon the globe can be tapped, how long `play-level` takes, and how much memory the game holds over the levels.
# The clock is stepped by hand, so the waits that the game means to make cost only their frames' work.
# Usage: bench/game.sh [LEVELS] (default: 100)
set -euo pipefail
cd "$(dirname "$0")/.."
drive=build/release/bin/tamsprig-drive
levels=${1:-100}
if [ ! -x "$drive" ]; then
    echo "Build it first: cmake --preset release && ninja -C build/release tamsprig-drive content" >&2
    exit 2
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

now() { date +%s%N; }
since() { echo $((($2 - $1) / 1000000)); }
# The first number under that key, wherever it is in the answer.
number() { grep -o "\"$1\":[0-9.]*" <<<"$2" | head -1 | cut -d: -f2; }
word() { grep -o "\"$1\":\"[^\"]*\"" <<<"$2" | head -1 | cut -d'"' -f4; }

started=$(now)
coproc DRIVE { exec "$drive" --data-dir "$data"; }
source bench/ask.sh

# Each frame builds its draw list, as it does in a window; only the rasterising is left out.
ask "profile 1"
ask "frames 1"
firstFrame=$(since "$started" "$(now)")
ask state
ask "until card_paris/play 3600"
globe=$(since "$started" "$(now)")
ask state
globeFrames=$(($(number frame "$answer") - 1))
globeWork=$(number total "$answer")
ask "profile 0"

slowest=0 slowestLevel="" resident10=0 residentMost=0 times=()
for ((i = 1; i <= levels; ++i)); do
    before=$(now)
    ask play-level
    took=$(since "$before" "$(now)")
    level=$(word level "$answer")
    ask state
    resident=$(number residentMb "$answer")
    ((resident > residentMost)) && residentMost=$resident
    ((i == 10)) && resident10=$resident
    if ((i <= 10)); then
        times+=("$took")
        ((took > slowest)) && slowest=$took slowestLevel=$level
    fi
    echo "$i $level ${took} ms, ${resident} MB" >&2
done
errors=$(number errors "$answer")
rawTextIds=$(grep -o '"rawTextIds":\[[^]]*\]' <<<"$answer" | cut -d: -f2)
missing=$(grep -o '"missing":\[[^]]*\]' <<<"$answer" | cut -d: -f2)
won=$(number levelsWon "$answer")
ask quit

echo "first frame: ${firstFrame} ms after starting (budget 500)"
echo "globe ready to tap: ${globe} ms after starting, ${globeWork} ms of it in the work of ${globeFrames} frames (budget 1500)"
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((${#times[@]} + 1) / 2))p")
echo "play-level, the first ten: the slowest ${slowest} ms (${slowestLevel}), the median ${median} ms (budget 2000)"
if ((levels >= 10)); then
    echo "resident: ${resident10} MB after the 10th level, ${resident} MB after the ${levels}th" \
        "($(((resident - resident10) * 100 / resident10))%, budget 10%), at most ${residentMost} MB (budget 350)"
fi
echo "error lines: ${errors}; levels won: ${won}; raw text ids seen: ${rawTextIds}; missing sprites and sounds: ${missing}"
