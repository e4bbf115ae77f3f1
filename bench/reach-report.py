#!/usr/bin/env python3
"""Prints what a session of play reached of src/, from the summary that `llvm-cov export -summary-only` writes.

Usage: reach-report.py SUMMARY.json [--depth N] [--most N]

The functions and lines reached by folder (src/ and N folders below it, default 1), the whole, the files of which
less than a tenth of the functions ran, and where the functions that did not run lie: the N files with most of them
(default 40) and the folders two deep. The developers' tools, the debug screens and what only they use are left out
of the figures and counted apart, each path with why (LEFT_OUT below).
"""
import json
import sys
from collections import defaultdict

# Paths below src/ that a player's game does not run, each with why: the developers' tools, the debug screens and what
# only they use. Each was sorted by its callers: nothing that a player's game runs calls it, or, for a panel that a
# screen of the game holds, the panel stays hidden and unwired outside a debug build. Code that only the tests read,
# and a debug screen's class in a file with others, stay counted; no source of src/ is compiled for a phone alone.
LEFT_OUT = {
    "tools/": "the config checks, the level editor and the bot, which only the debug screens and the developers' "
    "programs call",
    "app/debug/": "the debug screens",
    "hud/DebugHudPanel.": "the HUD's panel of developer buttons, wired only in a debug or cheats build",
    "liveops/events/ui/hud/GameEventDebugPanel.": "an event button's panel that sets its score, for a debug build",
    "liveops/races/ui/RaceEventDebugPanel.": "a race button's panel that sets its score, for a debug build",
    "level/views/LevelControllerDebugMenu.": "the level's short cuts for developers, whose button only a debug build "
    "shows",
    "level/views/AssistValuesPanelController.": "the overlay of what the assist decided, shown only in a debug build",
    "ui/widgets/list/DebugSandboxController.": "a developer's keyboard sandbox of a list, whose template nothing opens",
    "net/tester/": "the runner of scripted server commands, which no screen or service of the game runs (its tests "
    "do); the game only hands it its context",
    "platform/ads/FakeAdsService.": "the simulated ads, which only the debug screen's ads panel and the tests start",
    "world/walkers/LocationEditor.": "the editor of a city's walkers and places, which only the level editor opens",
    "account/level/M3SaveLoadUtility.": "the level editor's files, which only the debug screen's level editor and "
    "two of the editor's helpers that nothing in the game calls read and write",
    "match3/model/LevelDto.": "the level editor's JSON form of a level, which only its files, the developers' "
    "simulator and the tests read",
    "engine/ui/Dropdown.": "the drop-down list, which only the debug screens', the level editor's and the "
    "developers' gallery's templates hold",
    "match3/model/BoardPicture.": "the text picture of a board, which the developers' level sources and bench and "
    "the tests read and write",
    "match3/actions/PlayerInputDto.": "the records of a player's moves that the developers' simulator reads",
    "account/profile/TrophiesValidator.": "the recount of a profile's trophies, which only the debug screen's "
    "match-3 panel asks for",
    "util/FixedSizeQueue.": "the queue that holds the debug screen's text console's history",
}
LOW = 10.0


def percent(part, whole):
    return 100.0 * part / whole if whole else 100.0


def main():
    args = sys.argv[1:]
    options = {"--depth": 1, "--most": 40}
    for option in options:
        if option in args:
            at = args.index(option)
            options[option] = int(args[at + 1])
            del args[at : at + 2]
    depth, most = options["--depth"], options["--most"]
    with open(args[0]) as file:
        files = json.load(file)["data"][0]["files"]

    counted = {}
    left = {prefix: [0, 0, 0] for prefix in LEFT_OUT}
    for entry in files:
        name = entry["filename"]
        at = name.rfind("/src/")
        if at < 0:
            continue
        path = name[at + len("/src/") :]
        functions, lines = entry["summary"]["functions"], entry["summary"]["lines"]
        figures = (functions["covered"], functions["count"], lines["covered"], lines["count"])
        prefix = next((prefix for prefix in LEFT_OUT if path.startswith(prefix)), None)
        if prefix:
            left[prefix] = [a + b for a, b in zip(left[prefix], (1, figures[0], figures[1]))]
            continue
        counted[path] = figures

    def table(depth):
        folders = defaultdict(lambda: [0, 0, 0, 0, 0])
        for path, figures in counted.items():
            parts = path.split("/")[:-1]
            folder = "/".join(parts[:depth]) or "."
            for index, value in enumerate(figures):
                folders[folder][index] += value
            folders[folder][4] += 1
        print(f"{'folder':<28} {'files':>5} {'functions':>17} {'':>6} {'not run':>7} {'lines':>19} {'':>6}")
        total = [0, 0, 0, 0, 0]
        for folder, figures in sorted(folders.items(), key=lambda item: -(item[1][1] - item[1][0])):
            fc, fn, lc, ln, count = figures
            total = [a + b for a, b in zip(total, figures)]
            print(f"src/{folder:<24} {count:>5} {fc:>8,} of {fn:>6,} {percent(fc, fn):5.1f}% {fn - fc:>7,}"
                  f" {lc:>9,} of {ln:>7,} {percent(lc, ln):5.1f}%")
        return total

    fc, fn, lc, ln, count = table(depth)
    print(f"{'all of src/ counted':<28} {count:>5} {fc:>8,} of {fn:>6,} {percent(fc, fn):5.1f}% {fn - fc:>7,}"
          f" {lc:>9,} of {ln:>7,} {percent(lc, ln):5.1f}%")
    files, reached, functions = (sum(figures[i] for figures in left.values()) for i in range(3))
    print(f"left out: {files} files ({reached:,} of {functions:,} functions reached):")
    for prefix, (files, reached, functions) in left.items():
        shown = prefix + "*" if prefix.endswith(".") else prefix
        print(f"  src/{shown:<44} {files:>3} files {reached:>5,} of {functions:>5,}  {LEFT_OUT[prefix]}")
    # What 90% lacks, and where the functions that did not run lie: by folder two deep and by file.
    print(f"\n{max(0, -(-9 * fn // 10) - fc):,} more functions would make 90%. Where the {fn - fc:,} not run lie:")
    if depth != 2:
        table(2)
    print(f"\nThe {most} files with most functions not run:")
    for path, (fc, fn, lc, ln) in sorted(counted.items(), key=lambda item: item[1][0] - item[1][1])[:most]:
        print(f"  {fn - fc:>5} of {fn:>5} src/{path}")

    low = sorted((path, figures) for path, figures in counted.items() if percent(figures[0], figures[1]) < LOW)
    print(f"\n{len(low)} files with less than {LOW:.0f}% of their functions reached:")
    for path, (fc, fn, lc, ln) in low:
        print(f"  src/{path}: {fc} of {fn} functions, {lc} of {ln} lines")


if __name__ == "__main__":
    main()
