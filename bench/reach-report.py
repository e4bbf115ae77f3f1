#!/usr/bin/env python3
"""Prints what a session of play reached of src/, from the summary that `llvm-cov export -summary-only` writes.

Usage: reach-report.py SUMMARY.json [--depth N] [--most N]

The functions and lines reached by folder (src/ and N folders below it, default 1), the whole, the files of which
less than a tenth of the functions ran, and where the functions that did not run lie: the N files with most of them
(default 40) and the folders two deep. The developers' tools, the debug screens and what only a phone build compiles
are left out of the figures and counted apart.
"""
import json
import sys
from collections import defaultdict

# Paths below src/ that a player's game does not run: the config checks, the level editor and the bot, which only the
# debug screens and the developers' programs call, and those screens themselves.
LEFT_OUT = ("tools/", "app/debug/")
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
    left = [0, 0]
    for entry in files:
        name = entry["filename"]
        at = name.rfind("/src/")
        if at < 0:
            continue
        path = name[at + len("/src/") :]
        functions, lines = entry["summary"]["functions"], entry["summary"]["lines"]
        figures = (functions["covered"], functions["count"], lines["covered"], lines["count"])
        if path.startswith(LEFT_OUT):
            left[0] += figures[1]
            left[1] += 1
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
    print(f"left out: {left[1]} files of {', '.join('src/' + p for p in LEFT_OUT)} ({left[0]:,} functions)")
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
