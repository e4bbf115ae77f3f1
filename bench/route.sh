# Sourced by the window scripts: has the driver win $won levels into "$work/data", so that no lesson holds the board,
# and finds on a copy of it the clicks that lead from the globe to the next level's board. Leaves them in `taps`, each
# with the name it was found by ("lesson" for a lesson's bubble tapped through on the way, as a player does), and the
# board's box in boardX, boardY, boardW and boardH. Needs $drive, $work and $won.

# The progress, made by the driver.
for ((i = 0; i < won; ++i)); do echo play-level; done | "$drive" --data-dir "$work/data" >/dev/null

cp -r "$work/data" "$work/probe"
coproc DRIVE { exec "$drive" --data-dir "$work/probe"; }
source bench/ask.sh
# x y width height of the first node of that name.
box() {
    ask "tree $1"
    grep -o '"box":\[[-0-9,]*\]' <<<"$answer" | head -1 | tr -d '"box:[]' | tr , ' '
}
taps=()
# As `ask`, but an answer that is not ok only returns false.
try() {
    echo "$1" >&"${DRIVE[1]}"
    IFS= read -r answer <&"${DRIVE[0]}"
    [[ $answer == '{"ok":true'* ]]
}
# The middle of the first box in the last answer, if it has one.
middle() {
    local x y w h
    read -r x y w h < <(grep -o '"box":\[[-0-9,]*\]' <<<"$answer" | head -1 | tr -d '"box:[]' | tr , ' ') || return 1
    echo "$((x + w / 2)) $((y + h / 2))"
}
# A lesson's bubble to tap away, or its spotlight, whose lit button takes the tap: its middle in $point.
lesson() {
    local name
    for name in tutorialTap tutorialTarget; do
        ask "tree $name"
        point=$(middle) && return 0
    done
    point=""
    return 1
}
# The close button of a pop-up that the map offers on arrival, other than the one of the step: its middle in $point.
popup() {
    ask state
    local modal
    modal=$(grep -o '"modal":"[^"]*"' <<<"$answer" | cut -d'"' -f4)
    [ -n "$modal" ] && [[ $step != "$modal/"* ]] && try "tree $modal/close" && point=$(middle)
}
for step in card_paris/play mapFlow/level StartLevelModal/play; do
    for ((waits = 0; waits < 30; ++waits)); do
        ask "frames 60"
        # A lesson or a pop-up may come while the step's button shows up, and cover it.
        point=""
        if ! lesson && ! popup && try "until $step 60"; then
            ask "frames 60"
            if ! lesson && ! popup; then
                ask "tree $step"
                point=$(middle) && break
            fi
        fi
        if [ -n "$point" ]; then
            taps+=("lesson $point")
            ask "tap $point"
        fi
    done
    taps+=("$step $point")
    ask "tap $step"
done
board=room/grid
ask "until $board 3600"
read -r boardX boardY boardW boardH < <(box "$board")
ask quit
