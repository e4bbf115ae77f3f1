#!/usr/bin/env bash
# Has the bot play every stage of both cities as a new player without boosters, and checks how hard the levels are:
# each city's first ten levels have their first stage won at least 90% of the time, no first stage less than 30%, no
# stage less than 10%, and no stage more often than the one before it. Prints the figures of each city and what breaks
# a rule, and fails if anything does. Arguments go to tamsprig-sim play (default: --runs 100 --threads 4); the table
# that it prints is kept in build/release/levels.txt, and `bench/levels.sh --table FILE` checks such a table again.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=build/release/bin/tamsprig-sim table=build/release/levels.txt
if [ "${1:-}" = --table ]; then
    table=$2
elif [ ! -x "$sim" ]; then
    echo "Build it first: cmake --preset release && ninja -C build/release tamsprig-sim content" >&2
    exit 2
else
    [ $# -gt 0 ] || set -- --runs 100 --threads 4
    "$sim" play paris1-paris100 newyork1-newyork100 "$@" 2>/dev/null >"$table"
fi

awk '
    NR == 1 { next }
    {
        city = $1; sub(/[0-9]+$/, "", city)
        number = substr($1, length(city) + 1) + 0
        rate = $4 + 0
        stage = $2 == "Good" ? 1 : $2 == "Better" ? 2 : 3
        if (!(city in seen)) { seen[city] = 1; cities[++count] = city; lowestFirst[city] = lowestAny[city] = 101 }
        if (stage == 1) {
            if (number <= 10) firstTen[city] = firstTen[city] (number > 1 ? " " : "") sprintf("%.0f", rate)
            if (number <= 10 && rate < 90) broken = broken sprintf("%s: its first stage is won %.0f%% of the time, under 90%%\n", $1, rate)
            if (rate < 30) broken = broken sprintf("%s: its first stage is won %.0f%% of the time, under 30%%\n", $1, rate)
            if (rate < lowestFirst[city]) { lowestFirst[city] = rate; lowestFirstAt[city] = $1 }
        } else if (rate > previous) {
            broken = broken sprintf("%s: its %s stage is won more often than the one before it, %.0f%% against %.0f%%\n", $1, $2, rate, previous)
        }
        if (rate < 10) broken = broken sprintf("%s: its %s stage is won %.0f%% of the time, under 10%%\n", $1, $2, rate)
        if (rate < lowestAny[city]) { lowestAny[city] = rate; lowestAnyAt[city] = $1 " " $2 }
        previous = rate
    }
    END {
        for (i = 1; i <= count; ++i) {
            c = cities[i]
            printf "%s: the lowest first stage %.0f%% (%s), the lowest stage %.0f%% (%s), the first ten %s\n", c,
                lowestFirst[c], lowestFirstAt[c], lowestAny[c], lowestAnyAt[c], firstTen[c]
        }
        printf "%s", broken
        exit broken != ""
    }' "$table"
