#!/usr/bin/env bash
# The kit's sample, live in a real window on a virtual X server, answers clicks that come through X, and ends cleanly.
# Usage: clicks.sh GALLERY
set -euo pipefail
gallery=$1
work=$(mktemp -d)
server='' shown=''

cleanup() {
    [ -z "$shown" ] || kill "$shown" 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    echo "--- what the gallery said:" >&2
    cat "$work/out" "$work/err" >&2 || true
    exit 1
}

# Waits up to $1 seconds for a line of the gallery's output that matches $2.
await() {
    local deadline=$((SECONDS + $1))
    until grep -qE -- "$2" "$work/out"; do
        [ $SECONDS -lt $deadline ] || return 1
        kill -0 "$shown" 2>/dev/null || fail "the gallery stopped while waiting for '$2'"
        sleep 0.2
    done
}

Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb" &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "no virtual X server: $(cat "$work/xvfb")"
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$(dirname "$0")/desktop.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

"$gallery" --window "$work/pictures" KitSample >"$work/out" 2>"$work/err" &
shown=$!
await 120 '^ready$' || fail "the sample did not come up"
window=$(xdotool search --sync --name 'Tamsprig gallery' | head -1)

# Each a control to click and what it must answer. A tab that is on already would answer nothing.
checks=(
    'buttons/play|clicked'
    'tabs/tab2|toggled .*/tab2 on'
    'options/music|toggled .*/music off'
    'row1/act|clicked'
    'dock/globe|clicked'
    'trim/close|clicked'
)
for check in "${checks[@]}"; do
    control=${check%%|*} answer=${check#*|}
    read -r _ path x y < <(grep -E "^control .*/$control " "$work/out" | head -1) || fail "$control is not listed"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    if [[ $answer == clicked ]]; then
        await 30 "^clicked $path\$" || fail "a click on $control at $x,$y went unanswered"
    else
        await 30 "^$answer\$" || fail "a click on $control at $x,$y did not give '$answer'"
    fi
done

# As a desktop asks a program to end.
kill -TERM "$shown"
status=0
wait "$shown" || status=$?
shown=''
[ $status = 0 ] || fail "ending the gallery gave the exit status $status"
echo "${#checks[@]} passed, 0 failed"
