#!/usr/bin/env bash
# Counts by callgrind the instructions of a plain 9x9 move with the classic assist and the log: the bench's plain games
# (`tamsprig-sim bench --play PLAIN 0`) less the same program that plays none, over the moves played, so that loading the
# content counts for nothing; and the same way, by memcheck's count of the heap's blocks, its allocations. It builds the
# bare match-3 loop of bench/bare-loop.cpp (clang 19 at -O2, a program of its own that plays a fixed number of moves),
# counts that loop's instructions a move the same way and prints the ratio. Instructions, unlike the clock, do not move
# with the machine's load; the load is printed all the same.
# Usage: bench/rules.sh [BARE_LOOP [ITS_MOVES]]
#   PLAIN games (default 30, of 30 moves each) come from the environment; BARE_LOOP, in place of the one built here, is
#   another such program or the instructions of one of its moves, counted before; ITS_MOVES defaults to 1,000,000.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=build/release/bin/tamsprig-sim
games=${PLAIN:-30}
bare=${1:-}
bareMoves=${2:-1000000}
if [ ! -x "$sim" ]; then
    echo "Build it first: cmake --preset release && ninja -C build/release tamsprig-sim" >&2
    exit 2
fi
if ! command -v valgrind >/dev/null; then
    echo "valgrind is missing" >&2
    exit 2
fi

# The instructions that callgrind collected over the whole run of a command.
count() {
    local out
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>"$out" >/dev/null
    grep -o 'Collected : [0-9]*' "$out" | grep -o '[0-9]*$'
    rm -f "$out"
}
# The blocks that a command took from the heap.
allocations() {
    valgrind --tool=memcheck "$@" 2>&1 >/dev/null | grep -o 'total heap usage: [0-9,]* allocs' | tr -dc 0-9
}

load=$(cut -d' ' -f1-3 /proc/loadavg)
moves=$("$sim" bench --play "$games" 0 | grep -o '^[0-9]*')
empty=$(count "$sim" bench --play 0 0)
played=$(count "$sim" bench --play "$games" 0)
perMove=$(((played - empty) / moves))
allocated=$(($(allocations "$sim" bench --play "$games" 0) - $(allocations "$sim" bench --play 0 0)))
echo "load $load"
echo "plain 9x9, classic assist, with the log: $moves moves, $perMove instructions a move"
awk -v blocks="$allocated" -v moves="$moves" 'BEGIN { printf "%.1f allocations a move\n", blocks / moves }'
if [ -z "$bare" ]; then
    bare=build/release/bare-loop
    ${CXX:-clang++-19} -std=c++20 -O2 -o "$bare" bench/bare-loop.cpp
    bareMoves=1000000
fi

if [[ "$bare" =~ ^[0-9]+$ ]]; then
    barePerMove=$bare
else
    barePerMove=$(($(count "$bare") / bareMoves))
fi
echo "bare loop: $barePerMove instructions a move"
awk -v rules="$perMove" -v bare="$barePerMove" 'BEGIN { printf "ratio: %.2f times the bare loop (budget 10)\n", rules / bare }'
