#!/usr/bin/env bash
# Has the bot play every stage of both cities as a new player without boosters, and checks how hard the levels are:
# each city's first ten levels have their first stage won at least 90% of the time, no first stage less than 30%, no
# stage less than 10%, and each later stage is harder than the one before it. Prints the figures of each city at each
# seed and what breaks a rule, and fails if anything does.
#
# A later stage is harder when it is won less often at every seed, and when over all the seeds' games together its
# rate lies below the former's by at least four standard errors of the difference. Every stage is first played
# --runs games at each seed; a level whose stages that count cannot tell apart, or which lies within five points of a
# rule's bound, is played again --recheck games at each seed, and those games judge it.
#
# Usage: bench/levels.sh [--runs N] [--recheck N] [--seeds 1,2,3] [--threads N] [LEVELS...]
#        bench/levels.sh --tables DIR      checks the tables of an earlier run again
# Defaults: 100 games, 400 again, seeds 1, 2 and 3, three threads, paris1-paris100 newyork1-newyork100. The tables are
# kept in build/release/levels/, one per seed and count, and those played again one per set of stages.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=build/release/bin/tamsprig-sim tables=build/release/levels
runs=100 recheck=400 seeds=1,2,3 threads=3 replay=1 levels=()
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --recheck) recheck=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --threads) threads=$2; shift 2 ;;
        --tables) tables=$2 replay=0; shift 2 ;;
        -*) echo "Unknown option $1; see the head of $0" >&2; exit 2 ;;
        *) levels+=("$1"); shift ;;
    esac
done
[ ${#levels[@]} -gt 0 ] || levels=(paris1-paris100 newyork1-newyork100)

# Reads the tables named seed-S-N.txt or seed-S-N-STAGES.txt (S the seed, N the games a stage); a larger count
# overrides a smaller one.
# mode "risk" prints the levels to play again, mode "judge" the figures and the faults.
judge() {
    local mode=$1
    shift
    awk -v mode="$mode" '
        function bound(k) { return stageOf[k] == 1 ? (number[levelOf[k]] <= 10 ? 90 : 30) : 10 }
        FNR == 1 {
            name = FILENAME; sub(/.*seed-/, "", name); sub(/\.txt$/, "", name)
            split(name, parts, "-"); seed = parts[1]; games = parts[2]
            if (!(seed in seenSeed)) { seenSeed[seed] = 1; seedList[++seedCount] = seed }
            next
        }
        {
            level = $1; city = level; sub(/[0-9]+$/, "", city)
            stage = $2 == "Good" ? 1 : $2 == "Better" ? 2 : 3
            key = level SUBSEP stage
            if (!(key in levelOf)) {
                levelOf[key] = level; stageOf[key] = stage; stageName[key] = $2; keys[++keyCount] = key
                number[level] = substr(level, length(city) + 1) + 0; cityOf[level] = city
                if (!(city in seenCity)) { seenCity[city] = 1; cityList[++cityCount] = city }
            }
            if (games + 0 >= played[key, seed] + 0) { played[key, seed] = games; rate[key, seed] = $4 + 0 }
        }
        END {
            for (i = 1; i <= keyCount; ++i) {
                k = keys[i]; level = levelOf[k]; before = level SUBSEP (stageOf[k] - 1)
                near = 0; wins = 0; total = 0; formerWins = 0; formerTotal = 0; ordered = 1
                for (j = 1; j <= seedCount; ++j) {
                    s = seedList[j]
                    if (rate[k, s] < bound(k) + 5) near = 1
                    if (mode == "judge" && rate[k, s] < bound(k))
                        broken = broken sprintf("%s %s: won %.1f%% of the time at seed %s, under %d%%\n", level,
                                                stageName[k], rate[k, s], s, bound(k))
                    if (stageOf[k] > 1) {
                        if (rate[k, s] >= rate[before, s]) {
                            ordered = 0
                            if (mode == "judge")
                                broken = broken sprintf("%s %s: won %.1f%% of the time at seed %s, no less than the stage before it (%.1f%%)\n",
                                                        level, stageName[k], rate[k, s], s, rate[before, s])
                        }
                        wins += rate[k, s] * played[k, s] / 100; total += played[k, s]
                        formerWins += rate[before, s] * played[before, s] / 100; formerTotal += played[before, s]
                    }
                }
                if (stageOf[k] > 1) {
                    p = wins / total; q = formerWins / formerTotal
                    error = sqrt(p * (1 - p) / total + q * (1 - q) / formerTotal)
                    if (q - p < 4 * error || q == p) {
                        ordered = 0
                        if (mode == "judge")
                            broken = broken sprintf("%s %s: won %.1f%% of %d games against %.1f%% before it, less than four standard errors (%.1f points)\n",
                                                    level, stageName[k], 100 * p, total, 100 * q, 400 * error)
                    }
                }
                if (near) again[level] = again[level] stageOf[k]
                if (!ordered) again[level] = again[level] (index(again[level], stageOf[k] - 1) ? "" : stageOf[k] - 1) stageOf[k]
            }
            if (mode == "risk") {
                for (i = 1; i <= keyCount; ++i) {
                    level = levelOf[keys[i]]
                    if (level in again && !(level in told)) {
                        told[level] = 1; stages = ""
                        for (stage = 1; stage <= 3; ++stage) if (index(again[level], stage)) stages = stages stage
                        print stages, level
                    }
                }
                exit 0
            }
            for (c = 1; c <= cityCount; ++c) {
                city = cityList[c]
                for (j = 1; j <= seedCount; ++j) {
                    s = seedList[j]; lowestFirst = lowestAny = 101; firstTen = ""
                    split("", tenth)
                    for (i = 1; i <= keyCount; ++i) {
                        k = keys[i]; level = levelOf[k]
                        if (cityOf[level] != city) continue
                        r = rate[k, s]
                        if (stageOf[k] == 1 && number[level] <= 10) tenth[number[level]] = sprintf("%.0f", r)
                        if (stageOf[k] == 1 && r < lowestFirst) { lowestFirst = r; lowestFirstAt = level }
                        if (r < lowestAny) { lowestAny = r; lowestAnyAt = level " " stageName[k] }
                    }
                    for (n = 1; n <= 10; ++n) if (n in tenth) firstTen = firstTen (firstTen == "" ? "" : " ") tenth[n]
                    printf "%s at seed %s: the lowest first stage %.0f%% (%s), the lowest stage %.0f%% (%s), the first ten %s\n",
                        city, s, lowestFirst, lowestFirstAt, lowestAny, lowestAnyAt, firstTen
                }
            }
            printf "%s", broken
            exit broken != ""
        }' "$@"
}

tablesOf() { # the tables of the given count, in the order of the seeds
    local count=$1 seed
    for seed in ${seeds//,/ }; do echo "$tables/seed-$seed-$count.txt"; done
}

if [ $replay = 1 ]; then
    if [ ! -x "$sim" ]; then
        echo "Build it first: cmake --preset release && ninja -C build/release tamsprig-sim content" >&2
        exit 2
    fi
    mkdir -p "$tables"
    rm -f "$tables"/seed-*.txt
    play() { # COUNT NAME LEVELS_AND_OPTIONS...
        local count=$1 name=$2 seed
        shift 2
        for seed in ${seeds//,/ }; do
            "$sim" play "$@" --runs "$count" --seed "$seed" --threads "$threads" 2>/dev/null >"$tables/seed-$seed-$count$name.txt"
        done
    }
    play "$runs" "" "${levels[@]}"
    # The stages to play again, by the set of a level's stages that need it: "12 paris14", "3 paris20"...
    mapfile -t again < <(judge risk $(tablesOf "$runs"))
    echo "${#again[@]} levels played again at $recheck games:" $(printf "%s\n" "${again[@]}" | awk "{ print \$2 }")
    if [ "$recheck" -gt "$runs" ]; then
        for stages in 1 2 3 12 13 23 123; do
            mapfile -t group < <(printf '%s\n' "${again[@]}" | awk -v stages=$stages '$1 == stages { print $2 }')
            [ ${#group[@]} -eq 0 ] || play "$recheck" "-$stages" "${group[@]}" $(printf -- '--stage %s ' $(echo $stages | grep -o .))
        done
    fi
fi
# A folder given with --tables holds whatever counts were played; the larger count of a stage wins.
judge judge "$tables"/seed-*.txt
