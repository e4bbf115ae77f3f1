#!/usr/bin/env bash
# Builds the driver and the server with source coverage, plays a month of the game as a new player would, and prints
# the functions and lines of src/ that the play reached, by folder, with the files of which it reached less than a
# tenth and the files and folders where most of the functions that did not run lie (also in report.txt). README.md
# says what it measured.
#
# The month: four new players who between them play each of its days, with the events of each day, the road through
# the levels, every screen and pop-up that the menu, the bottom bar, the HUD and the map's buttons open (one explores
# them in a landscape window, one plays a while with no network), the rewarded videos of the level's pop-up and of the
# loot box, the shop's basket with its days and the treasure trail's steps, the side map's and the mayor's rounds, the
# buttons beside each event's table, the places' globe and cities and the Louvre's film with its controls; and two
# players on one stand-in server, friends by each other's links and the friends' page, a place that one sends and the
# other and a newcomer who starts the game from it open, with a team, its admin's tools
# and its chat (a line deleted, one reported, the question of the day, the web chat's code read), gifts, lives and a
# steal, a player's lives spent to the last and the out-of-lives pop-up's refill and its banner that asks the team, a
# payment that the server, gone away, does not take, what the chat, the teams' search and the friends' page say when it
# goes away once more, and what the server's operator does for them. The six play at once.
#
# Usage: bench/reach.sh [--days N] [--levels N] [--road-minutes N] [--pair] [--keep] [--depth N]
#   --days N    days of the calendar to play (default 28), each by one of the four
#   --levels N  levels that each of the four plays on each of its days (default 24)
#   --road-minutes N
#               the time that each of the four may spend on its levels, spread over its days (default 40): a day's
#               levels stop once its share is spent, so that a busy machine ends the month in time
#   --pair      plays the two players on the stand-in server alone, without the four's month: a few minutes, to see
#               their steps done (its figures are the pair's only)
#   --keep      keeps the data folders and the drivers' logs in build/coverage/reach/
#   --depth N   folders of src/ to N levels in the table (default 1)
# The build folder is build/coverage (some 3 GB); delete it when done.
set -euo pipefail
cd "$(dirname "$0")/.."
days=28 levels=24 roadMinutes=40 pairOnly=0 keep=0 depth=1
while [ $# -gt 0 ]; do
    case $1 in
        --days) days=$2; shift 2 ;;
        --levels) levels=$2; shift 2 ;;
        --road-minutes) roadMinutes=$2; shift 2 ;;
        --pair) pairOnly=1; shift ;;
        --keep) keep=1; shift ;;
        --depth) depth=$2; shift 2 ;;
        *) echo "Unknown option $1; see the head of $0" >&2; exit 2 ;;
    esac
done

build=build/coverage
cmake --preset coverage --log-level=WARNING >/dev/null
# The generators that the build runs are instrumented too; their counts are of no interest.
LLVM_PROFILE_FILE=/dev/null cmake --build --preset coverage --target tamsprig-drive tamsprig-server -- -j3 |
    grep -v '^\[' || true
drive=$build/bin/tamsprig-drive server=$build/bin/tamsprig-server
out=$build/reach
rm -rf "$out"
mkdir -p "$out/profiles"
work=$(mktemp -d)
players=()
# own: this script's processes that are still alive, its children and theirs: an id of one that has ended may since
# have been given to another process of the machine, which must not be reached.
own() {
    local self=$BASHPID
    ps -e -o pid= -o ppid= | awk -v root=$$ -v self="$self" '
        { parent[$1] = $2 }
        END {
            for (pid in parent) {
                if (pid == self) continue
                for (at = parent[pid]; at > 1 && at != self; at = parent[at]) if (at == root) { print pid; break }
            }
        }'
}
cleanup() {
    local alive
    alive=$(own)
    # shellcheck disable=SC2086 # the ids, one a word
    [ -z "$alive" ] || kill $alive 2>/dev/null || true
    wait 2>/dev/null || true
    if ((keep)); then mv "$work" "$out/data"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# Each program, and each of its shared libraries, writes its own counts as it ends.
export LLVM_PROFILE_FILE="$PWD/$out/profiles/%p-%m.profraw"
export SDL_AUDIODRIVER=dummy HOME=$work/home
mkdir -p "$HOME"
started=$(date +%s)

declare -A input output driver
# open NAME ARGS...: starts a driver with these arguments, to be asked as NAME; in the locale $driverLocale, if set.
driverLocale=
open() {
    local name=$1
    shift
    rm -f "$work/$name.in" "$work/$name.out"
    mkfifo "$work/$name.in" "$work/$name.out"
    env ${driverLocale:+"LC_ALL=$driverLocale"} "$drive" "$@" <"$work/$name.in" >"$work/$name.out" \
        2>>"$work/$name.log" &
    driver[$name]=$!
    exec {in}>"$work/$name.in"
    exec {answers}<"$work/$name.out"
    input[$name]=$in output[$name]=$answers
}
# ask NAME COMMAND: leaves the answer in $answer, and is false if it is not ok. Every command and answer is logged.
ask() {
    echo "$2" >&"${input[$1]}"
    IFS= read -r answer <&"${output[$1]}" || answer='{"ok":false,"reason":"the driver ended"}'
    echo "$1> $2 $answer" >>"$work/commands.log"
    [[ $answer == '{"ok":true'* ]]
}
# As ask, but what could not be done is only counted: a button that a day does not show, a monkey that met an error.
try() { ask "$@" || true; }
# tapThen WHO FIRST N SECOND M: FIRST tapped and, where it answered, SECOND, which it brings up, tapped N frames
# later, then M frames to settle: a pop-up's part opened and closed again, a prize spun and claimed.
tapThen() {
    ask "$1" "tap $2" || return 0
    try "$1" "frames $3"
    try "$1" "tap $4"
    try "$1" "frames $5"
}

# nextLevels: the road's three levels after the last that the player won, by the answer of a state.
nextLevels() {
    local won n
    won=$(grep -o '"levelsWon":[0-9]*' <<<"$answer" | cut -d: -f2)
    for ((n = won + 1; n <= won + 3; ++n)); do
        if ((n <= 100)); then echo "paris$n"; else echo "newyork$((n - 100))"; fi
    done
}

# seek WHO NAME N "X1 Y1 X2 Y2": taps NAME, dragging the list or strip that holds it on by that drag until it is in
# view, N drags at most; fails when it never is.
seek() {
    local k
    for ((k = 0; k < $3; ++k)); do
        ask "$1" "tap $2" && return 0
        try "$1" "drag $4"
        try "$1" "frames 60"
    done
    return 1
}

# playout WHO N: the level's moves until it ends, at most N of them. A level still going after them is no failure: the
# month goes on (under set -e a false loop's end would stop the player's whole month).
playout() {
    local m
    for ((m = 0; m < $2; ++m)); do
        ask "$1" move || break
        [[ $answer == *'"ended":true'* ]] && break
    done
    return 0
}
# winButtons WHO PATTERN: after a won level, waits for its pop-up and then, a moment at a time, for a button whose name
# matches PATTERN (a regular expression over the list of buttons): what a win offers comes a moment after its first
# button, once its cards have dealt and any film has stopped. A button that never comes is no failure: the month goes
# on.
winButtons() {
    local n
    try "$1" "until LevelSuccessModal/go 1800"
    for ((n = 0; n < 7; ++n)); do
        try "$1" "frames 120"
        try "$1" buttons
        [[ $answer =~ $2 ]] && break
    done
    return 0
}
close() {
    local n
    try "$1" quit
    eval "exec ${input[$1]}>&- ${output[$1]}<&-"
    # A driver writes its counts as it ends, after its answer to quit: the month's last ones end as the counts are
    # merged, so each is waited for (two minutes at most).
    for ((n = 0; n < 600; ++n)); do
        kill -0 "${driver[$1]}" 2>/dev/null || break
        sleep 0.2
    done
}

# taps NAME PLACE...: taps each place in turn, the first that is not there ends the way; then back to the map.
visit() {
    local name=$1
    shift
    for place in "$@"; do
        ask "$name" "tap $place" || break
        try "$name" "frames 90"
    done
    try "$name" leave
}

# The account that the stand-in sign-in services sign the month's players in to, as they did before any was named.
account=${TAMSPRIG_SIGNIN_ACCOUNT:-${USER:-player}}
# menu WHO ROW: the menu's row opened; a row out of view is scrolled into it, the menu's list down and then up, as the
# menu keeps where it was scrolled to. Each drag runs a sixth of the list's view across its middle, as the tree gives
# it in the window's shape (the title's banner above it and the frame below it take no drag), and the list's fling
# carries it on to about half a view, so that no row is skipped.
menu() {
    local x top bottom
    try "$1" "tap bottomBar/menu"
    try "$1" "frames 60"
    if ! ask "$1" "tap MenuModal/$2" && ask "$1" "tree MenuModal/window/content/rows/viewport" &&
        [[ $answer =~ \"box\":\[(-?[0-9]+),(-?[0-9]+),([0-9]+),([0-9]+)\] ]]; then
        x=$((BASH_REMATCH[1] + BASH_REMATCH[3] / 2))
        top=$((BASH_REMATCH[2] + BASH_REMATCH[4] * 5 / 12)) bottom=$((BASH_REMATCH[2] + BASH_REMATCH[4] * 7 / 12))
        seek "$1" "MenuModal/$2" 4 "$x $bottom $x $top" || seek "$1" "MenuModal/$2" 6 "$x $top $x $bottom" ||
            try "$1" "tap MenuModal/$2"
    fi
    try "$1" "frames 90"
}
# The screens of the bottom bar and the menu, each opened and left; the Facebook row first with a sign-in that the
# player cancels at the service's question.
screens() {
    local who=$1
    for button in bottomBar/leaderBoards bottomBar/social bottomBar/globe bottomBar/home; do visit "$who" "$button"; done
    try "$who" "sign-in -"
    menu "$who" facebook
    try "$who" leave
    try "$who" "sign-in $account"
    for row in travel explore nextStop dailyEvent getCoins facebook settings social community giftFriends selfie vadu \
        ranks passport webChat likeUs faq contact; do
        menu "$who" "$row"
        try "$who" leave
    done
}
# language WHO NAME: the game's texts in that language, from the settings; the game starts again in it, and the way
# back to the map waits for that. Is false if the state does not name that language then.
language() {
    menu "$1" settings
    try "$1" "tap languages/$2"
    try "$1" "frames 120"
    try "$1" leave
    try "$1" state
    [[ $answer == *"\"language\":\"$2\""* ]]
}
# settings WHO [delete]: the settings' switches, each off and on again; the game in another language for a while and
# back; the save of the progress: its service signed out, a sign-in that the player cancels, and one that the player
# completes; the account's deletion refused by a wrong word. With "delete", the account is deleted by its word
# instead: for a copy of the folder only.
settings() {
    local who=$1 switch
    menu "$who" settings
    if [[ ${2:-} == delete ]]; then
        try "$who" "tap deleteAccount"
        try "$who" "frames 60"
        try "$who" "type-in deletePanel/word DELETE"
        try "$who" "key enter"
        try "$who" "frames 120"
        return
    fi
    for switch in sound music voice vibration notifications hints; do
        try "$who" "tap switches/$switch/switch"
        try "$who" "frames 20"
        try "$who" "tap switches/$switch/switch"
        try "$who" "frames 20"
    done
    try "$who" leave
    # A tap on a language starts the game again in it.
    language "$who" French || echo "$who: the game is not in French after the settings' tap" >&2
    try "$who" "frames 600"
    language "$who" English || language "$who" English ||
        echo "$who: the game is not in English again after the settings' tap" >&2
    menu "$who" settings
    try "$who" "tap saveProgress"
    try "$who" "frames 90"
    # Signed in already, the service's row asks to sign out; out, it asks the service, which the player cancels.
    try "$who" "sign-in -"
    try "$who" "tap SaveProgressModal/Facebook"
    try "$who" "frames 90"
    if ask "$who" "tap GenericModal/ok"; then
        try "$who" "frames 120"
        try "$who" "tap SaveProgressModal/Facebook"
        try "$who" "frames 90"
    fi
    # Then a sign-in completed, after which the game starts again.
    try "$who" "sign-in $account"
    try "$who" "tap SaveProgressModal/Facebook"
    try "$who" "frames 120"
    try "$who" leave
    # In a country where the game offers Line, that row as well, with a sign-in completed.
    menu "$who" settings
    try "$who" "tap saveProgress"
    try "$who" "frames 90"
    try "$who" "sign-in $account"
    ask "$who" "tap SaveProgressModal/Line" && try "$who" "frames 200"
    try "$who" leave
    menu "$who" settings
    try "$who" "tap deleteAccount"
    try "$who" "frames 60"
    try "$who" "type-in deletePanel/word LATER"
    try "$who" "key enter"
    try "$who" "frames 30"
    try "$who" "tap deletePanel/close"
    try "$who" "frames 60"
    try "$who" leave
}
# signOuts WHO: the save of the progress with Google, a sign-in completed (the game starts again) and the service then
# signed out at its row's question; and where the game offers Line (in Japan), Line signed out, as the settings left it
# signed in.
signOuts() {
    local who=$1 row
    menu "$who" settings
    try "$who" "tap saveProgress"
    try "$who" "frames 90"
    try "$who" "sign-in $account"
    try "$who" "tap SaveProgressModal/Google"
    try "$who" "frames 300"
    try "$who" leave
    for row in Google Line; do
        menu "$who" settings
        try "$who" "tap saveProgress"
        try "$who" "frames 90"
        if ask "$who" "tap SaveProgressModal/$row"; then
            try "$who" "frames 90"
            try "$who" "tap GenericModal/ok"
            try "$who" "frames 200"
        fi
        try "$who" leave
    done
}
# links WHO [FRIEND]: the links that a phone opens the game at, and the notifications that a player taps; a friend's
# gift and invitation come from that player's id. A link pays only a gift that the server issued, so the link of a gift
# is opened, and claimed, only by a player of the stand-in server, where the operator issues it; the actions that would
# pay what their own link writes are refused, and are not opened.
links() {
    local who=$1 friend=${2:-nobody}
    # What the links of these actions carry: a level played under a place, a promotion, a shop's page.
    local -A params=([OpenUnlockedPOIModal]='&level=paris20' [show_promotion]='&promotion_uid=starter_pack'
        [open_store]='&category=boosts')
    for action in FocusOnLevel ScrollToLevel FocusOnLastUnlockedLevel OpenWanderfeed OpenUnlockedPOIModal \
        OpenLatestWanderfeed ShowDialog OpenSettingsModal OpenSaveProgressModal OpenDailyEventModal OpenGameEventModal \
        open_basket open_artselfie open_store open_treasure notify_daily_trivia passport weekly_leaderboard \
        show_promotion OpenExternal OpenFacebook OpenFacebookGroup OpenInstagram OpenFacebookLogin; do
        try "$who" "link tamsprig://modal?action=$action${params[$action]:-}"
        try "$who" "frames 120"
        try "$who" leave
    done
    if [[ $friend != nobody ]]; then
        try "$who" "link $(issued regular=100)"
        try "$who" "frames 200"
        try "$who" "tap ClaimGiftModal/claim"
        try "$who" "frames 200"
        try "$who" leave
    fi
    for link in 'promo?action=open_store&category=premium' \
        "buddygift?from_uid=$friend&iap_uid=coins_1" "invite?from_uid=$friend" 'poishare?poi_uid=paris_notredame' \
        'artselfieshareinstall?'; do
        try "$who" "link tamsprig://$link"
        try "$who" "frames 120"
        try "$who" leave
    done
    try "$who" "push LIFES_REFILLED lives - -"
    try "$who" "push PROMO_1 deeplink promo action=open_store"
    try "$who" "push DAILY_EVENT_NEXT_START deeplink promo action=OpenDailyEventModal"
    try "$who" leave
}
# outsidePages WHO: the two pop-ups that a link opens by their names, as no button of the game leads to them: the
# community's, each of its five buttons to an outside page tapped, and the maker's other games, with a game's Play.
outsidePages() {
    local who=$1 button
    try "$who" "link tamsprig://modal?action=Community"
    try "$who" "frames 120"
    for button in fb forum twitter insta youtube; do
        try "$who" "tap CommunityModal/$button"
        try "$who" "frames 30"
    done
    try "$who" leave
    try "$who" "link tamsprig://modal?action=MoreGames"
    try "$who" "frames 120"
    try "$who" "tap MoreGamesModal/critterlux/go"
    try "$who" "frames 60"
    # The way back to the map does not know this pop-up; its own close does.
    try "$who" "tap MoreGamesModal/close"
    try "$who" "frames 60"
    try "$who" leave
}
# wheelLists WHO: the menu's rows and the globe's cards of cities scrolled by a mouse's wheel, as a window on a desktop
# takes it, down and back.
wheelLists() {
    local who=$1
    try "$who" "tap bottomBar/menu"
    try "$who" "frames 60"
    try "$who" "wheel 270 500 -3"
    try "$who" "frames 60"
    try "$who" "wheel 270 500 3"
    try "$who" "frames 60"
    try "$who" leave
    try "$who" "tap bottomBar/globe"
    try "$who" "frames 200"
    try "$who" "wheel 325 750 -2"
    try "$who" "frames 60"
    try "$who" "wheel 325 750 2"
    try "$who" "frames 60"
    try "$who" leave
}
# picture FILE ARG: writes FILE, a square PNG of 8-bit colour, which the Python on the standard input draws: it sets
# `size`, the picture's side, and `pixel(x, y)`, the (red, green, blue) of each point; ARG is its sys.argv[2].
picture() {
    python3 -c "import struct, sys, zlib
$(cat)
rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(size)) for y in range(size))
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
with open(sys.argv[1], 'wb') as file:
    file.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)) +
               chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))" "$@"
}
# selfie WHO: a selfie taken with the art selfie of the menu, with the picture of the phone's front camera (which the
# game reads from the data folder's `Camera`) and then its back one; the likenesses of each category looked at, and
# one shared.
selfie() {
    local who=$1 camera
    mkdir -p "$work/$who/Camera"
    for camera in Front Back; do picture "$work/$who/Camera/$camera Camera.png" "$camera" <<'PICTURE'
# A face in the middle of the picture: a light oval, its eyes and mouth, over a backdrop of the camera's own colour.
size, backdrop = 120, (70, 110, 160) if sys.argv[2] == "Front" else (150, 120, 80)
def pixel(x, y):
    dx, dy = (x - size / 2) / (size * 0.3), (y - size * 0.52) / (size * 0.38)
    eye = min(abs(x - size * 0.4), abs(x - size * 0.6)) ** 2 + (y - size * 0.42) ** 2 < (size * 0.04) ** 2
    mouth = abs(y - size * 0.68) < size * 0.03 and abs(x - size / 2) < size * 0.12
    return (60, 40, 40) if eye or mouth else (236, 196, 164) if dx * dx + dy * dy <= 1 else backdrop
PICTURE
    done
    menu "$who" selfie
    try "$who" "tap start/shoot"
    try "$who" "frames 120"
    for camera in Front Back; do
        try "$who" "tap snap"
        try "$who" "frames 300"
        for category in category0 category1 category2 category3; do
            try "$who" "tap $category"
            try "$who" "frames 60"
        done
        try "$who" "tap share"
        try "$who" "frames 120"
        # Again, with the other camera.
        try "$who" "tap ready/again"
        try "$who" "frames 90"
        try "$who" "tap flip"
        try "$who" "frames 90"
    done
    try "$who" leave
}
# cameraRefused WHO: the art selfie of the menu opened by a player who refuses the camera at the system's question:
# the game says why it needs it and closes the selfie; the player takes the message's OK and allows the camera at the
# next question, which the menu's selfie and web chat ask later.
cameraRefused() {
    local who=$1
    try "$who" "permission deny"
    menu "$who" selfie
    try "$who" "tap start/shoot"
    ask "$who" "until GenericModal/ok 600" && try "$who" "tap GenericModal/ok"
    try "$who" "frames 90"
    try "$who" "permission allow"
}
# feed WHO: in a place's feed, a story's link followed where one shows, each story liked (the first by a double tap on
# its picture, as a player likes a picture) and shared, the feed swiped up a story's height at a time as far as its
# end; then the meters of its likes and shares opened: full, each brings its gift. The meters count the stories liked
# and shared on every feed.
feed() {
    local who=$1 n liked=0
    # The link of a story to the city's page on a social network (Notre-Dame's first story has one).
    ask "$who" "until WanderfeedItem/canvas/top/link 1" && try "$who" "tap WanderfeedItem/canvas/top/link" &&
        try "$who" "frames 30"
    for ((n = 0; n < 5; ++n)); do
        # Only a story not yet liked: a like of one liked already takes it back.
        if ask "$who" "until WanderfeedItem/bottom/likes/heart/unliked 1"; then
            if ((liked == 0)) && ask "$who" "tap WanderfeedItem/canvas/holder/ImageWanderfeedView"; then
                try "$who" "tap WanderfeedItem/canvas/holder/ImageWanderfeedView"
            else
                try "$who" "tap WanderfeedItem/bottom/likes/heart/unliked"
            fi
            liked=$((liked + 1))
            try "$who" "frames 60"
            # The story before it out of view first, whose share button, shared already, would take the tap.
            ((liked > 1)) && try "$who" "drag 270 700 270 500" && try "$who" "frames 60"
            try "$who" "tap WanderfeedItem/bottom/share"
            try "$who" "frames 90"
        fi
        try "$who" "drag 270 760 270 420"
        try "$who" "frames 60"
    done
    try "$who" "tap rewards/likes"
    try "$who" "frames 90"
    try "$who" "tap rewards/shares"
    try "$who" "frames 90"
}
# sharedLink WHO: the link of the place that the player shared last, followed from the message that carried it (the
# share sheet leaves the message in the data folder's "Shared"), as a player taps a link in a messaging app: the
# game takes the short link as the dynamic links' own; then the same link once more, which it takes only once.
sharedLink() {
    local who=$1 file url n
    file=$(ls -t "$work/$who/Shared/"Link*.url 2>/dev/null | head -1)
    [ -n "$file" ] || return 0
    url=$(head -1 "$file")
    for ((n = 0; n < 2; ++n)); do
        try "$who" "link $url"
        try "$who" "frames 120"
        try "$who" leave
    done
}
# places WHO: Paris's page of places: each face and sight that waits to be opened, opened; the feed of each that is
# open, of the latest, and the Louvre's with its video played, full screen and back.
places() {
    local who=$1 n entity fresh=0
    try "$who" "link tamsprig://modal?action=OpenWanderfeed&location=paris"
    try "$who" "frames 180"
    for ((n = 0; n < 8; ++n)); do
        ask "$who" "tap POICityContent/open" || ask "$who" "tap POIFaceElement/open" ||
            ask "$who" "tap POIMonumentElement/open" || break
        try "$who" "frames 150"
        feed "$who"
        try "$who" "tap POIScreen/buttons/close"
        try "$who" "frames 60"
        try "$who" leave
        try "$who" "link tamsprig://modal?action=OpenWanderfeed&location=paris"
        try "$who" "frames 180"
    done
    try "$who" leave
    # The feed of each face and sight already open, by its link, as the city's page leads to it: a feed holds one or
    # two stories, so that only a few feeds fill the meters. A story's share button stays off once it has shared, for
    # whatever story its pooled entry shows next, until the game starts again; so the game is started again before
    # each of the first three feeds, as a player who comes back to the feeds later, and their shares fill the meter;
    # on the first day of the feeds only, as the gift then rests a day. The feed's curtain lifts after its first story
    # shows, and only then does the story take a tap.
    [[ -e $work/$who.fed ]] && fresh=3
    touch "$work/$who.fed"
    for entity in baker notredame arcdetriomphe sacrecoeur moulin eiffel; do
        ((fresh++ < 3)) && restart "$who"
        try "$who" "link tamsprig://modal?action=OpenWanderfeed&location=paris&entity=paris_$entity"
        ask "$who" "until WanderfeedItem/bottom/likes 300" && try "$who" "frames 120" && feed "$who"
        try "$who" leave
    done
    try "$who" "link tamsprig://modal?action=OpenLatestWanderfeed"
    try "$who" "frames 180"
    feed "$who"
    try "$who" leave
    try "$who" "link tamsprig://modal?action=OpenWanderfeed&location=paris&entity=paris_louvre"
    try "$who" "frames 180"
    try "$who" "tap VideoWanderfeedView/preview"
    try "$who" "frames 300"
    try "$who" "tap VideoWanderfeedView/render"
    try "$who" "frames 300"
    try "$who" back
    try "$who" "frames 60"
    feed "$who"
    try "$who" leave
}

# asks WHO: the promotions that ask the player something, answered as a player does: the postcards' address first
# mistyped, then right, and its thanks claimed; the survey sent first with no answer, then with one typed in.
asks() {
    local who=$1
    try "$who" "link tamsprig://modal?action=show_promotion&promotion_uid=postcards_email"
    try "$who" "frames 120"
    for address in "$who at example" "$who@example.com"; do
        try "$who" "type-in PromoPostcards/field $address"
        try "$who" "tap PromoPostcards/send"
        try "$who" "frames 120"
    done
    try "$who" "tap collect"
    try "$who" "frames 120"
    try "$who" leave
    try "$who" "link tamsprig://modal?action=show_promotion&promotion_uid=survey_travel_style"
    try "$who" "frames 120"
    try "$who" "tap PromoSurveyTravel/send"
    try "$who" "frames 60"
    try "$who" "type-in PromoSurveyTravel/typed/field Bridges at night"
    try "$who" "tap PromoSurveyTravel/send"
    try "$who" "frames 120"
    try "$who" "tap collect"
    try "$who" "frames 120"
    try "$who" leave
}

# explore WHO [ARGS...]: every button of the map, and of what each opens, to three taps, on a copy of the player's
# folder in a game started with these arguments: a tap may spend, reset or sign out, and the month goes on from the
# folder as it was.
explore() {
    local who=$1
    shift
    close "$who"
    rm -rf "$work/$who-probe"
    cp -r "$work/$who" "$work/$who-probe"
    open "$who-probe" --data-dir "$work/$who-probe" "$@"
    try "$who-probe" "explore 3"
    echo "$who explored: $(cut -c1-300 <<<"$answer")" >&2
    settings "$who-probe" delete
    close "$who-probe"
    rm -rf "$work/$who-probe"
    open "$who" --data-dir "$work/$who"
    # Its count of levels won is asked next, which the loading screen does not know yet.
    try "$who" "frames 300"
    try "$who" leave
}

# resized WHO: the window dragged wide and back again, as a player at a desk may: with the next level's start pop-up
# up, and then on the level's board between its moves, which lays the board out anew; the level is played to its end.
resized() {
    local who=$1
    ask "$who" "tap mapFlow/levelHolder/level" || return 0
    try "$who" "frames 120"
    try "$who" "size 960x540"
    try "$who" "frames 60"
    try "$who" "size 540x960"
    try "$who" "frames 60"
    try "$who" "tap StartLevelModal/play"
    try "$who" "frames 300"
    try "$who" state
    if [[ $answer == *'"screen":"LevelScreen"'* ]]; then
        try "$who" move
        try "$who" "size 960x540"
        try "$who" "frames 60"
        try "$who" move
        try "$who" "size 540x960"
        try "$who" "frames 60"
        playout "$who" 40
    fi
    try "$who" leave
}

# hud WHO: each event's button in the HUD that the day shows, and what its pop-up leads to: a level is played, any
# other way is walked and left. The event area's three widgets go by their places' names in the HUD. The side map's
# and the mayor's week's entries open their own maps, whose HUD holds none of the city's entries, so each entry is
# looked for on the city's map (`citymap`).
hud() {
    local who=$1
    for entry in events/competition events/daily DailyTriviaHud DiscoRushHudIcon ElderAchievementQuestHud \
        FoodCarnivalHudIcon FurryPalsHud IAPBasketHud MayorEventHud MischiefNewsHudButton \
        PromoWhatsNewHud PromotionHudEntry RewardsContactHudButton SideMapEventHud events/unified \
        WeeklyLeaderBoardHud WorldRaceHudIcon; do
        ask "$who" "tap $entry/button" || ask "$who" "tap $entry" || continue
        try "$who" "frames 120"
        # A competition's score that waits to be sent is sent from its table.
        [[ $entry == events/competition || $entry == WeeklyLeaderBoardHud ]] && submitScore "$who"
        for action in cta play join start go spin collect claim wanderfeed again; do
            if ask "$who" "tap $action"; then
                try "$who" "frames 120"
                break
            fi
        done
        try "$who" state
        if [[ $answer == *'"screen":"LevelScreen"'* || $answer == *'"modal":"StartLevelModal"'* ]]; then
            try "$who" play-level
        fi
        citymap "$who"
    done
}

# cups WHO [ended]: the league season, whose entry in the HUD the fair's hides while both run, opened by its link: a
# waiting score sent by the table's Submit and the question's yes; once the season has ended, its last table claimed,
# which brings the league's promotion or demotion.
cups() {
    local who=$1
    try "$who" "link tamsprig://modal?action=OpenGameEventModal&uid=pastrycup"
    try "$who" "frames 150"
    submitScore "$who"
    if [[ ${2:-} == ended ]] && ask "$who" "until claim 900" && ask "$who" "tap claim"; then
        # The promotion or demotion, if the last place asks one, shows once the table has gone; the way home closes it.
        try "$who" "frames 300"
    fi
    try "$who" leave
}

# submitScore WHO: a competition's waiting score sent from its table: the table's Submit asks first whether to send
# it now; the question is turned down once, which brings the table back, and its Submit is then taken with the
# question's yes. The table shows the button once its rows have come in and its intro has played.
submitScore() {
    local who=$1
    ask "$who" "until submit 300" && ask "$who" "tap submit" || return 0
    if ask "$who" "until GenericInteractableDialogModal/decline 120" &&
        ask "$who" "tap GenericInteractableDialogModal/decline"; then
        try "$who" "frames 120"
        ask "$who" "until submit 300" && ask "$who" "tap submit" || return 0
    fi
    try "$who" "until GenericInteractableDialogModal/accept 120"
    try "$who" "tap GenericInteractableDialogModal/accept"
    try "$who" "frames 200"
}

# raceBoards WHO: each race that the HUD shows, opened by its icon, and the buttons of its pop-up: the food carnival's
# stage, which tells what the stage asks, and a prize's gift, whose bubbles a tap on the bubbles' layer hides; a race
# started again once its last stage is over; then its info pop-up, by the standings' info button or as the icon opens
# it before the race is joined, with its help page closed and opened again by its own buttons.
raceBoards() {
    local who=$1 icon modal
    for icon in WorldRaceHudIcon FoodCarnivalHudIcon DiscoRushHudIcon; do
        citymap "$who"
        ask "$who" "tap $icon" || continue
        try "$who" "frames 150"
        try "$who" state
        modal=$(sed -n 's/.*"modal":"\([^"]*\)".*/\1/p' <<<"$answer")
        if [[ $modal == *CompetitionModal ]]; then
            ask "$who" "tap $modal/stage" && try "$who" "frames 60"
            ask "$who" "tap $modal/hiddenState" && try "$who" "frames 60" && try "$who" "tap $modal/bubbles" &&
                try "$who" "frames 60"
            ask "$who" "tap $modal/again" && try "$who" "frames 150"
            ask "$who" "tap $modal/info" || { try "$who" leave; continue; }
            try "$who" "frames 150"
            try "$who" state
            modal=$(sed -n 's/.*"modal":"\([^"]*\)".*/\1/p' <<<"$answer")
        fi
        if [[ $modal == *InfoModal ]]; then
            # The pop-up may open on its help page.
            ask "$who" "tap $modal/help/back" && try "$who" "frames 60"
            if ask "$who" "tap $modal/helpButton"; then
                try "$who" "frames 60"
                try "$who" "tap $modal/help/back"
                try "$who" "frames 60"
            fi
        fi
        try "$who" leave
    done
}

# raceLost WHO: on a Monday, the world race joined from its icon's info pop-up and a single level played for it, and
# the game put aside until the next day's noon, as a player who plays little while a race runs: the others have reached
# the goal meanwhile, and the race's pop-up, opened by its icon, offers to race again while the race still runs; taken,
# it leads to the race's info pop-up, whose Start joins the race anew. False where the HUD shows no world race, so that
# the day has not moved on.
raceLost() {
    local who=$1
    citymap "$who"
    ask "$who" "tap WorldRaceHudIcon" || return 1
    try "$who" "frames 150"
    ask "$who" "tap RaceEventInfoModal/go" && try "$who" "frames 200"
    try "$who" leave
    try "$who" play-level
    try "$who" "focus 0"
    try "$who" "days 1"
    try "$who" "focus 1"
    try "$who" "frames 300"
    try "$who" leave
    if ask "$who" "tap WorldRaceHudIcon" && try "$who" "frames 150" &&
        ask "$who" "tap RaceEventCompetitionModal/again"; then
        try "$who" "frames 200"
        try "$who" "tap RaceEventInfoModal/go"
        try "$who" "frames 200"
    else
        echo "$who: no race to start again after a day away from the world race: $answer" >&2
    fi
    try "$who" leave
}

# The events' rounds and pages, and the places' globe, cities and films: what the HUD's entries alone leave.

# barTaps WHO: the top bar's count tapped where it leads on: while a side map or a mayor's week runs, its score on the
# event's own screen, which opens the event's leaderboard; then back to the city.
barTaps() {
    local who=$1 entry hud screen widget
    try "$who" leave
    for entry in SideMapEventHud:SideMapScreen:score MayorEventHud:MayorScreen:mayor; do
        IFS=: read -r hud screen widget <<<"$entry"
        ask "$who" "tap $hud/button" || continue
        # The screen comes in behind a picture of its place, and on the event's first visit with its information.
        try "$who" "frames 300"
        try "$who" state
        [[ $answer == *"\"screen\":\"$screen\""* ]] || { try "$who" leave; continue; }
        if [[ $answer != *'"modal":""'* ]]; then
            try "$who" back
            try "$who" "frames 90"
        fi
        ask "$who" "until bar/$widget 300" && ask "$who" "tap bar/$widget" && try "$who" "frames 150"
        # The way home stops on the event's screen: its close leads to the city.
        try "$who" leave
        try "$who" state
        if [[ $answer == *"\"screen\":\"$screen\""* ]]; then
            try "$who" back
            try "$who" "frames 120"
            try "$who" leave
        fi
    done
}
# rounds WHO: a round of the side map and of the mayor's week that the HUD shows, started from their screen's level
# button (their screen may open the level's pop-up by itself) and won, for the event's table.
rounds() {
    local who=$1 entry
    for entry in SideMapEventHud MayorEventHud; do
        # The way home stops on an event's own map, whose HUD has no entries: its close button leads to the city.
        try "$who" state
        if [[ $answer == *'"screen":"SideMapScreen"'* || $answer == *'"screen":"MayorScreen"'* ]]; then
            try "$who" back
            try "$who" "frames 120"
            # The map's arrival may bring its pop-ups.
            try "$who" leave
        fi
        ask "$who" "tap $entry/button" || continue
        try "$who" "frames 150"
        try "$who" state
        if [[ $answer != *'"modal":"StartLevelModal"'* ]]; then
            try "$who" "tap mapFlow/level"
            try "$who" "frames 120"
            # With no life left, the pop-up that refills them for coins comes first, and then the level's.
            ask "$who" "tap OutOfLivesModal/refill" && try "$who" "frames 120"
            try "$who" state
        fi
        if [[ $answer == *'"modal":"StartLevelModal"'* ]]; then try "$who" play-level; else try "$who" leave; fi
    done
}

# eventRanks WHO: the standings of the side map and of the mayor's week that the HUD shows, opened by the Ranks button
# that stands beside the round's on their own map; then back to the city.
eventRanks() {
    local who=$1 entry
    for entry in SideMapEventHud MayorEventHud; do
        ask "$who" "tap $entry/button" || continue
        try "$who" "frames 150"
        # The way home closes what the map's arrival opened, and stops on the event's map.
        try "$who" leave
        ask "$who" "tap mapFlow/rankHolder/rank" && try "$who" "frames 150"
        try "$who" leave
        try "$who" state
        if [[ $answer == *'"screen":"SideMapScreen"'* || $answer == *'"screen":"MayorScreen"'* ]]; then
            try "$who" back
            try "$who" "frames 120"
            try "$who" leave
        fi
    done
}

# tables WHO: each event's pop-up opened by its link, and the buttons beside its table or its picture: the prizes,
# the rules, the info, a row's prize, the info of its Submit; what each opens over the pop-up is closed by the back
# key, as a player closes it.
tables() {
    local who=$1 uid button opened
    for uid in pastrycup weeklyleaderboard harbourdays coneyisland parismayor newyorkmayor tulipfair dailycollect1 \
        dailycollect2 dailycollect3; do
        try "$who" "link tamsprig://modal?action=OpenGameEventModal&uid=$uid"
        try "$who" "frames 200"
        try "$who" state
        opened=$(sed -n 's/.*"modal":"\([^"]*\)".*/\1/p' <<<"$answer")
        [[ -n $opened ]] || continue
        for button in tools/prizes tools/rules tools/info submitInfo infoPanel/closeInfo submitInactive face/prize \
            header prize info leaguePrizes wanderfeed play; do
            ask "$who" "tap $opened/$button" || continue
            try "$who" "frames 90"
            try "$who" state
            # A season's table leads by its header to the season's card, whose prizes open over it in turn.
            [[ $opened != CompetitionEventGenericModal && $answer == *'"modal":"CompetitionEventGenericModal"'* ]] &&
                seasonCard "$who"
            if [[ $answer != *"\"modal\":\"$opened\""* ]]; then
                try "$who" back
                try "$who" "frames 60"
            fi
        done
        try "$who" leave
    done
}

# seasonCard WHO: on a league season's card, its prize's bubble, its info and its leagues' prizes, each opened over it
# and closed by the back key; the state is the card's again at the end.
seasonCard() {
    local who=$1 button
    for button in prize info leaguePrizes; do tapOver "$who" CompetitionEventGenericModal "$button" || true; done
    try "$who" state
}

# tapOver WHO MODAL BUTTON: taps a button of the pop-up MODAL and, when what it opened stands over the pop-up, closes
# that by the back key, as a player does; fails when the button is not there to tap.
tapOver() {
    local who=$1 modal=$2
    ask "$who" "tap $modal/$3" || return 1
    try "$who" "frames 90"
    try "$who" state
    if [[ $answer != *"\"modal\":\"$modal\""* ]]; then
        try "$who" back
        try "$who" "frames 60"
    fi
}

# sights WHO: the places' globe: the next city picked from its list, visited, its page swiped to the city beside
# it, the globe again by the trail and its list swiped back; the Louvre's pop-up of a won level, which leads to its
# feed; then the Louvre's film full screen, with its controls:
# paused and played, muted, turned, its position dragged; and its feed swiped to its end: the art selfie's invitation
# opened, and the button that leads to the map.
sights() {
    local who=$1 n
    try "$who" "link tamsprig://modal?action=OpenWanderfeed"
    try "$who" "frames 240"
    try "$who" "tap globe/list/taps"
    try "$who" "frames 60"
    try "$who" "tap 270 575"
    try "$who" "frames 120"
    try "$who" "tap globe/go"
    try "$who" "frames 150"
    try "$who" "drag 500 300 40 300"
    try "$who" "frames 90"
    try "$who" "drag 40 300 500 300"
    try "$who" "frames 90"
    try "$who" "tap trail/tab"
    try "$who" "frames 120"
    try "$who" "drag 270 480 270 640"
    try "$who" "frames 120"
    try "$who" "drag 270 640 270 480"
    try "$who" "frames 120"
    try "$who" "tap globe/go"
    try "$who" "frames 150"
    try "$who" leave
    # The pop-up of a level's place, as a won level under its picture opens it, leads to the place's feed.
    try "$who" "link tamsprig://modal?action=OpenUnlockedPOIModal&level=paris20"
    try "$who" "frames 200"
    try "$who" "tap EntityStatusModal/visit"
    try "$who" "frames 200"
    try "$who" leave
    try "$who" "link tamsprig://modal?action=OpenWanderfeed&location=paris&entity=paris_louvre"
    # The film is the place's second story, under its picture, and shows once the feed has come in.
    try "$who" "until VideoWanderfeedView/preview 300"
    try "$who" "frames 30"
    # The picture's description opened whole, and cut again.
    try "$who" "tap WanderfeedItem/canvas/bottom/description"
    try "$who" "frames 60"
    try "$who" "tap WanderfeedItem/canvas/bottom/description"
    try "$who" "frames 60"
    try "$who" "tap VideoWanderfeedView/preview"
    try "$who" "frames 200"
    try "$who" "tap VideoWanderfeedView/render"
    try "$who" "frames 120"
    for control in bar/play bar/play bar/sound bar/sound; do
        # The controls fade after a while; a tap on the film brings them back.
        ask "$who" "tap player/controls/$control" || { try "$who" "tap 270 480" && try "$who" "frames 20" &&
            try "$who" "tap player/controls/$control"; }
        try "$who" "frames 40"
    done
    # The slider's handle, near its end, dragged back towards its start.
    try "$who" "tap player/controls/bar/position"
    try "$who" "frames 20"
    try "$who" "drag 385 460 200 460"
    try "$who" "frames 60"
    try "$who" "tap player/controls/bar/turn"
    try "$who" "frames 120"
    try "$who" "tap player/controls/bar/turn"
    try "$who" "frames 120"
    try "$who" "tap player/canvas/stop"
    try "$who" "frames 120"
    for ((n = 0; n < 8; ++n)); do
        try "$who" "drag 270 850 270 150"
        try "$who" "frames 40"
    done
    # The feed's last story invites to the art selfie, whose pop-up is looked at and closed.
    if ask "$who" "tap ArtSelfieWanderfeedView/open"; then
        try "$who" "frames 150"
        try "$who" back
        try "$who" "frames 60"
    fi
    try "$who" "tap POIScrollEndButton"
    try "$who" "frames 200"
    try "$who" leave
}

# The weekend's tour, the promotions' answers and the traveller's name: what the HUD's event area and the asks leave.

# tour WHO: the weekend's tour from its button on the map, as far as its pop-up's call to action leads in ten turns:
# the level of each letter played (`tourlevel`; lives refilled with coins when none is left), the letter taken as the
# pop-up opens again, and, once the word is found, its place visited, the reward collected and the next tour started.
# A level lost takes the letters back. The lessons in front of the button and of the pop-up are tapped through.
tour() {
    local who=$1 n k
    for ((n = 0; n < 10; ++n)); do
        citymap "$who"
        # A lesson on the map may stand in front of the button, and the pop-up's own comes with it.
        for ((k = 0; k < 6; ++k)); do ask "$who" "tap tutorialTap" && try "$who" "frames 60" || break; done
        ask "$who" "tap DailyEventWidget/content" || return 0
        try "$who" "frames 200"
        for ((k = 0; k < 6; ++k)); do ask "$who" "tap tutorialTap" && try "$who" "frames 60" || break; done
        ask "$who" "tap DailyEventModal/cta" || break
        try "$who" "frames 200"
        ask "$who" "tap OutOfLivesModal/refill" && try "$who" "frames 120"
        try "$who" state
        # A tour of another city than the player's sends it to the globe, to travel there; the month stays on its road.
        [[ $answer == *'"screen":"MainScreen"'* ]] && break
        if [[ $answer == *'"modal":"StartLevelModal"'* || $answer == *'"screen":"LevelScreen"'* ]]; then
            tourlevel "$who"
        fi
    done
    try "$who" leave
}

# early WHO: Henri's level taken as soon as the lessons before his allow it, between the fourteenth level and the
# sixteenth, and won without its "Know more", as a player who plays on from its picture: the art selfie's lesson, the
# painter's, follows on the map.
early() {
    local who=$1 i m n
    for ((i = 0; i < 6; ++i)); do
        try "$who" state
        n=$(grep -o '"levelsWon":[0-9]*' <<<"$answer" | cut -d: -f2)
        ((${n:-0} >= 14)) && break
        lives "$who" || return 0
        try "$who" play-level
    done
    ((${n:-0} >= 14 && n < 16)) || return 0
    # The teams' lesson of the fourteenth level, with its change of name and the teams' pop-up.
    try "$who" leave
    henriLevel "$who" || return 0
    try "$who" leave
    # The painter's two bubbles, after which the map glides to the next local's level and opens its pop-up.
    try "$who" "frames 300"
    for ((m = 0; m < 6; ++m)); do ask "$who" "tap tutorialTap" && try "$who" "frames 120" || break; done
    try "$who" leave
}

# citymap WHO: back on the city's map from the side map or the mayor's week that an event's entry in the HUD opened,
# by the back key, which its close button takes; `leave` stops on any map, and the tour's button is on the city's
# alone.
citymap() {
    local who=$1 k
    for ((k = 0; k < 3; ++k)); do
        try "$who" leave
        try "$who" state
        [[ $answer == *'"screen":"SideMapScreen"'* || $answer == *'"screen":"MayorScreen"'* ]] || return 0
        ask "$who" back || return 0
        try "$who" "frames 120"
    done
}

# trivia WHO: the day's trivia from its button in the HUD, its first answer given and its reward claimed; then opened
# again by its reminder's link, which shows the answer given, and closed by its claim. The HUD's own step only opens it.
trivia() {
    local who=$1
    try "$who" leave
    ask "$who" "tap DailyTriviaHud/button" || return 0
    try "$who" "frames 150"
    if ask "$who" "tap DailyTriviaModal/holder1"; then
        try "$who" "until DailyTriviaModal/claim 300"
        try "$who" "tap DailyTriviaModal/claim"
        try "$who" "frames 150"
    fi
    try "$who" leave
    try "$who" "link tamsprig://modal?action=notify_daily_trivia"
    try "$who" "frames 150"
    try "$who" "tap DailyTriviaModal/claim"
    try "$who" "frames 90"
    try "$who" leave
}

# tourlevel WHO: a tour's letter level, played as a player who would keep the tour's streak plays it: a move at a time,
# and when the moves run out, five more bought for coins, twice at most; then played out, back to the map.
tourlevel() {
    local who=$1 m buys=0
    ask "$who" "tap StartLevelModal/play" && try "$who" "frames 200"
    for ((m = 0; m < 150; ++m)); do
        ask "$who" move || break
        [[ $answer == *'"won":true'* ]] && break
        [[ $answer == *'"movesLeft":0,'* ]] || continue
        ((buys++ < 2)) || break
        try "$who" "frames 200"
        ask "$who" "tap OutOfMovesPanel/buy" || break
        try "$who" "frames 150"
    done
    try "$who" play-level
}

# answers WHO: the rating's three answers, each on its pop-up opened by its link.
answers() {
    local who=$1 choice
    for choice in love unsure unhappy; do
        try "$who" "link tamsprig://modal?action=show_promotion&promotion_uid=rate_us"
        try "$who" "until PromoRateUs/$choice 200"
        try "$who" "tap PromoRateUs/$choice"
        try "$who" "frames 120"
        try "$who" leave
    done
}

# support WHO: the help desk answers the first ticket that this driver wrote (the rating's unhappy answer writes one);
# the help centre opened from the menu looks for answers at once, so the menu's contact row, which then has one, opens
# the player's tickets and marks the answer read.
support() {
    local who=$1
    try "$who" "reply 1 Sorted"
    menu "$who" faq
    try "$who" leave
    try "$who" "frames 60"
    menu "$who" contact
    try "$who" leave
}

# settingsLinks WHO: the settings' outside links, each tapped once: the community's banner by its button and by its
# picture, the social page and group, the terms and the help desk; the social pages take no second tap within a
# second, so each waits. Then the settings closed by their own button.
settingsLinks() {
    local who=$1 link
    menu "$who" settings
    for link in community/join community/picture facebook group terms help; do
        try "$who" "tap $link"
        try "$who" "frames 80"
    done
    try "$who" leave
    menu "$who" settings
    try "$who" "tap SettingsModal/close"
    try "$who" "frames 60"
}

# unreact WHO: the reaction given to the other's last line taken back, by the same reaction tapped again.
unreact() {
    local who=$1
    try "$who" "tap ChatMessageOther/bubble"
    try "$who" "frames 60"
    try "$who" "tap ReactionButton"
    try "$who" "frames 120"
    try "$who" "tap dialogVeil"
    try "$who" "frames 60"
}

# starter WHO: the starter pack, which its promotion offers for three days, bought from its pop-up: its payment first
# cancelled on the store's sheet, which brings the pop-up back, and then paid.
starter() {
    local who=$1 pay
    try "$who" "link tamsprig://modal?action=show_promotion&promotion_uid=starter_pack"
    for pay in cancel buy; do
        try "$who" "until PromoStarterPack/buy 200"
        try "$who" "tap PromoStarterPack/buy"
        try "$who" "until PaymentSheet/$pay 300"
        try "$who" "tap PaymentSheet/$pay"
        try "$who" "frames 200"
    done
    try "$who" "tap IapPurchaseModal/ok"
    try "$who" "frames 150"
    try "$who" "tap CurrenciesRewardModal/collect"
    try "$who" "frames 150"
    try "$who" leave
}

# rename WHO NAME: the traveller's name and picture changed from the passport's first page: the name typed, the
# second picture of the first row picked.
rename() {
    local who=$1
    try "$who" "link tamsprig://modal?action=passport"
    try "$who" "frames 200"
    try "$who" "tap PassportModal/tabInfo"
    try "$who" "frames 120"
    try "$who" "tap PassportModal/rename"
    try "$who" "until ChangeNameModal/edit 200"
    try "$who" "tap ChangeNameModal/edit"
    try "$who" "type-in ChangeNameModal/nameField $2"
    try "$who" "frames 30"
    try "$who" "tap 270 465"
    try "$who" "frames 30"
    try "$who" "tap ChangeNameModal/done"
    try "$who" "frames 120"
    try "$who" leave
}

# The panel of cities with the globe: what the menu's travel row, opened and left, does not reach.

# cities WHO: the menu's travel row, to the globe with its panel of cities: a piece of Paris's row (its bubble tells
# the piece) and the panel's passport, which takes its place; then the panel again, and Paris in it, which it closes
# on (New York, open to a look before it is reached, would become the player's city), with the gift of its map's
# bar (a city of which every level is won: not always so by then) tapped for its reward and tapped again; then the
# globe from the bottom bar, pinched in and out again (a wheel's notches stand in for two fingers) and let rest, as it
# swings by itself.
cities() {
    local who=$1
    menu "$who" travel
    try "$who" "frames 240"
    try "$who" "tap row_paris/face/card/mechanics/pieces/Penguin"
    try "$who" "frames 90"
    try "$who" "tap LocationsPanel/window/trim/passport"
    try "$who" "frames 150"
    try "$who" leave
    menu "$who" travel
    try "$who" "frames 240"
    try "$who" "tap rows/row_paris"
    try "$who" "frames 200"
    try "$who" leave
    # Once its levels are all won, the city's map shows what of the city is done, with a gift beside it whose bubble
    # tells the city's reward; a second tap puts it away.
    tapThen "$who" allGood/rewardTip 90 allGood/rewardTip 30
    through "$who" bottomBar/globe || return 0
    try "$who" "frames 200"
    try "$who" "wheel 270 420 3"
    try "$who" "frames 60"
    try "$who" "wheel 270 420 -3"
    try "$who" "frames 300"
    try "$who" leave
}

# replays WHO [TRIES]: won levels played again, each for the stage after the ones won, as a player who would restore
# every wonder of the city plays for the silver and gold stars that they ask: paris1 to paris40 for silver, then again
# for gold, up to TRIES (12) a day, a level not yet won on the road left for a later day. Where it has come to is
# noted in the player's folder.
replays() {
    local who=$1 tries=${2:-12} n i m won level
    i=$(cat "$work/$who.replays" 2>/dev/null || echo 0)
    try "$who" state
    [[ $answer =~ \"levelsWon\":([0-9]+) ]] && won=${BASH_REMATCH[1]} || won=0
    for ((n = 0; n < tries && i < 80; ++n)); do
        level=$((i % 40 + 1))
        ((level < won)) || break
        lives "$who" || break
        ask "$who" "level paris$level" || break
        playout "$who" 80
        i=$((i + 1))
        try "$who" leave
    done
    echo "$i" >"$work/$who.replays"
}

# The trading cards' locals and their places: what neither the road nor the HUD's entries reach.

# locals WHO: each trading card whose level beside it is won and whose own is not yet: the map taken to the card
# (as a player scrolls to it), its marker tapped, its level started by the locals pop-up's Go and played out, and the
# win's "Know more", which opens the city's page, points at the local's face, unlocks it and opens its feed; then the
# card's pop-up again, whose button leads to the local's feed. A card done is noted in the player's folder.
locals() {
    local who=$1 card level won need m
    try "$who" state
    won=$(grep -o '"levelsWon":[0-9]*' <<<"$answer" | cut -d: -f2)
    # Each card, the level beside it, and the road's levels won by which it stands open.
    for card in pepper:paris5:5 henri:paris12:12 colette:paris15:15 rosa:newyork5:105 marcus:newyork14:114; do
        IFS=: read -r card level need <<<"$card"
        ((${won:-0} >= need)) || continue
        grep -qx "$card" "$work/$who.cards" 2>/dev/null && continue
        lives "$who" || return 0
        marker "$who" "$card" "$level" || continue
        if ask "$who" "until TradingCardsModal/go 300"; then
            try "$who" "tap TradingCardsModal/go"
            try "$who" "frames 300"
            playout "$who" 60
            # The city's page waits a second, scrolls to the face, waits again and unlocks it, then opens its feed.
            ask "$who" "until HelpingHands/info/knowMore 900" && try "$who" "tap HelpingHands/info/knowMore"
            try "$who" "frames 480"
            try "$who" leave
            marker "$who" "$card" "$level"
        fi
        if ask "$who" "until TradingCardsModal/visit 300"; then
            try "$who" "tap TradingCardsModal/visit"
            try "$who" "frames 240"
            echo "$card" >>"$work/$who.cards"
        fi
        try "$who" leave
    done
}

# through WHO NAME: NAME tapped; a lesson's bubble that stands in front of it is tapped through first, and a change
# of name that it offers taken as it is. False if NAME could not be tapped.
through() {
    local n
    for ((n = 0; n < 6; ++n)); do
        ask "$1" "tap $2" && return 0
        if [[ $answer =~ covered\ by\ /([^\"]*Tutorial[^\"]*) ]]; then
            try "$1" "tap ${BASH_REMATCH[1]}"
        elif [[ $answer != *"covered by"* ]]; then
            return 1
        fi
        try "$1" "frames 90"
        ask "$1" "until ChangeNameModal/done 1" && try "$1" "tap ChangeNameModal/done"
    done
    return 1
}

# marker WHO CARD LEVEL: the map taken to the card beside that level and its marker tapped, through any lesson; a
# marker that the map has not yet brought wholly into the window is tried again.
marker() {
    local n
    for ((n = 0; n < 3; ++n)); do
        try "$1" "link tamsprig://modal?action=FocusOnLevel&level=$3"
        ask "$1" "until TradingCardFigure_$2 600" || return 1
        through "$1" "TradingCardFigure_$2" && return 0
        try "$1" leave
    done
    return 1
}

# wonders WHO: the story pop-up's footer: with stars enough for the wonder, its restore, and the reward that the
# restored wonder brings on the map collected, and the pop-up opened again; where the next wonder waits for a level,
# its button to that level; where no level of the city brings the stars, its button to another city; otherwise its
# collect of stars (the story's way to the next level), and a reward pop-up that follows it collected; then the
# passport's city page, its Complete once every wonder of the city is restored, its first wonder and the place that
# its Discover leads to; then the passport announced.
wonders() {
    local who=$1 n
    for ((n = 0; n < 2; ++n)); do
        through "$who" storyHolder/CaptainQuest || break
        try "$who" "frames 200"
        if ((n == 0)) && ask "$who" "until restoreFooter/restore 1"; then
            try "$who" "tap restoreFooter/restore"
            try "$who" "frames 600"
            ask "$who" "until CurrenciesRewardModal/window/content/reward/collect 600" &&
                try "$who" "tap CurrenciesRewardModal/window/content/reward/collect"
            try "$who" "frames 200"
            try "$who" leave
            continue
        elif ask "$who" "until waitFooter/unlock 1"; then
            # The button starts the level flow, to that level's start pop-up, which is left.
            try "$who" "tap waitFooter/unlock"
            try "$who" "frames 200"
        elif ask "$who" "until collectFooter/travel 1"; then
            try "$who" "tap collectFooter/travel"
            try "$who" "frames 300"
        elif ask "$who" "until collectFooter/collect 60"; then
            try "$who" "tap collectFooter/collect"
            try "$who" "frames 300"
            ask "$who" "until CurrenciesRewardModal/window/content/reward/collect 300" &&
                try "$who" "tap CurrenciesRewardModal/window/content/reward/collect"
            try "$who" "frames 200"
        fi
        try "$who" leave
        break
    done
    through "$who" passportHolder/passport || return 0
    try "$who" "frames 200"
    # A city whose wonders are all restored offers its Complete, which leads on to the city's levels.
    if ask "$who" "until PassportCityPage/complete 1"; then
        try "$who" "tap PassportCityPage/complete"
        try "$who" "frames 300"
        try "$who" leave
        through "$who" passportHolder/passport || return 0
        try "$who" "frames 200"
    fi
    if ask "$who" "tap row1/PassportWonderItem" && ask "$who" "until poi/discover 90"; then
        try "$who" "tap poi/discover"
        try "$who" "frames 300"
    fi
    try "$who" leave
    # The passport as its link's announcement opens it, on its first page.
    try "$who" "link tamsprig://modal?action=passport&announcement=1"
    try "$who" "frames 120"
    try "$who" leave
}

# stars WHO: each of two won levels played again from its marker's start pop-up, once, for the stage after the ones
# won, as the pop-up offers ("Then play again for more rewards!"), up to the third: a win brings the map back with
# the marker's next star coming in. A stage lost is played again on a later day.
stars() {
    local who=$1 level won k m
    for level in paris1 paris2; do
        lives "$who" || return 0
        try "$who" "link tamsprig://modal?action=FocusOnLevel&level=$level"
        try "$who" "frames 240"
        won=0
        for k in 1 2; do ask "$who" "until level_marker_${level}_$k 60" && won=$k && break; done
        ((won)) || continue
        through "$who" "level_marker_${level}_$won" || continue
        ask "$who" "until StartLevelModal/buttons/play 300" || { try "$who" leave; continue; }
        try "$who" "tap StartLevelModal/buttons/play"
        try "$who" "frames 300"
        playout "$who" 60
        try "$who" leave
        try "$who" "frames 300"
    done
}

# dialogByLink WHO UID GAP: a dialog opened by its link, each phrase tapped GAP frames after it begins to come in, as a
# player who reads fast taps on, and the dialog so played to its end.
dialogByLink() {
    local who=$1 n
    try "$who" "link tamsprig://modal?action=ShowDialog&dialogUid=$2"
    try "$who" "until DialogModal/tapArea 300"
    for ((n = 0; n < 4; ++n)); do
        try "$who" "frames $3"
        ask "$who" "tap DialogModal/tapArea" || break
        try "$who" "frames 60"
        try "$who" "tap DialogModal/tapArea"
    done
    try "$who" "frames 300"
    try "$who" leave
}

# dialog WHO: a city's dialog, whose speakers stand in the four fixed places.
dialog() { dialogByLink "$1" paris_location_finished 10; }

# speakerDialog WHO: the Pastry Cup's opening dialog, whose chef speaks from a place of her own rather than one of the
# four fixed ones, so that the speaker stands at once and her words show whole.
speakerDialog() { dialogByLink "$1" pastrycup_start 5; }

# zoom WHO: the map pinched in and out again, as two fingers do (a wheel's notches stand in for them), and let rest.
zoom() {
    try "$1" leave
    try "$1" "wheel 270 480 4"
    try "$1" "frames 90"
    try "$1" "wheel 270 480 -4"
    try "$1" "frames 120"
}

# shop WHO: the shop's tabs, one after the other, and a pack of coins whose purchase the player cancels on the store's
# sheet and then pays.
shop() {
    local who=$1 at
    try "$who" "link tamsprig://modal?action=open_store"
    try "$who" "frames 120"
    try "$who" buttons
    for at in $(python3 -c '
import json, sys
for button in json.loads(sys.stdin.read()).get("buttons", []):
    if button["path"].split("/")[-1] == "StoreTab": print("%d,%d" % tuple(button["at"]))' <<<"$answer"); do
        try "$who" "tap ${at/,/ }"
        try "$who" "frames 60"
    done
    # The wallet's coins open the page of coins again.
    try "$who" "tap StoreModal/wallet/coins"
    try "$who" "frames 90"
    for pay in cancel buy; do
        try "$who" "tap StoreCoinPack/buy"
        # The sheet asks once the purchase pop-up's first turn is over.
        try "$who" "until PaymentSheet/$pay 300"
        try "$who" "tap PaymentSheet/$pay"
        try "$who" "frames 200"
        try "$who" "tap claim"
        try "$who" "frames 60"
    done
    try "$who" leave
}
# walletShop WHO: the shop opened from the wallet on the map: its panel opened by the plus, and the Shop button at the
# panel's foot, which opens the shop at its featured page and closes the panel.
walletShop() {
    local who=$1
    try "$who" "tap plus"
    try "$who" "frames 60"
    ask "$who" "tap panel/store" && try "$who" "frames 120"
    try "$who" leave
}
# moreOffers WHO: the shop's coins, whose biggest pack waits behind "More offers": the button tapped, which shows the
# tab again with that pack, and the pack (the last card) bought.
moreOffers() {
    local who=$1 at
    try "$who" "link tamsprig://modal?action=open_store&category=regular"
    try "$who" "frames 120"
    ask "$who" "tap StoreShowMore/more" || { try "$who" leave; return 0; }
    try "$who" "frames 90"
    try "$who" buttons
    at=$(python3 -c '
import json, sys
found = [b["at"] for b in json.loads(sys.stdin.read()).get("buttons", []) if b["path"].endswith("StoreCoinPack/buy")]
if found: print("%d %d" % tuple(max(found, key=lambda at: (at[1], at[0]))))' <<<"$answer")
    [[ -n $at ]] && ask "$who" "tap $at" && pay "$who"
    try "$who" leave
}
# stripBasket WHO: while the daily basket's offer runs, its banner on the out-of-moves strip: a level lost, the strip
# dragged a page on until the basket's banner stands in view, and its purchase cancelled at the sheet (the shop's
# basket is bought later in the share, which ends the offer). If the level is won, the one after it is tried.
stripBasket() {
    local who=$1 k level
    try "$who" state
    for level in $(nextLevels); do
        lives "$who" || break
        ask "$who" "level $level" || continue
        # Plain swaps only, which lose a level far more often than the bot's best moves.
        for ((k = 0; k < 120; ++k)); do
            ask "$who" move-plain || break
            [[ $answer == *'"ended":true'* ]] && break
        done
        try "$who" "frames 180"
        if ask "$who" "until OutOfMovesPanel 1"; then
            if seek "$who" PromoBasketBanner/buy 4 "400 670 140 670"; then
                try "$who" "until PaymentSheet/cancel 300"
                try "$who" "tap PaymentSheet/cancel"
                try "$who" "frames 200"
            fi
            try "$who" leave
            break
        fi
        try "$who" leave
    done
}
# extraMoves WHO: five moves kept for later, as a gift's link brings them, spent on the out-of-moves pop-up of a level
# lost by plain swaps ("Use"); then moves bought there with coins, again and again while the level is lost, until the
# coins do not pay: the shop opens at its coins, a pack is bought, and its close brings the offer back, which is then
# taken. If the level is won on the way, the step ends there.
extraMoves() {
    local who=$1 level k n
    try "$who" "link tamsprig://gift?reward=extra_moves_5%3D1&title=CLAIM_GIFT_TITLE"
    try "$who" "frames 200"
    try "$who" "tap ClaimGiftModal/claim"
    try "$who" "frames 200"
    try "$who" leave
    try "$who" state
    for level in $(nextLevels); do
        lives "$who" || break
        ask "$who" "level $level" || continue
        for ((n = 0; n < 8; ++n)); do
            for ((k = 0; k < 120; ++k)); do
                ask "$who" move-plain || break
                [[ $answer == *'"ended":true'* ]] && break
            done
            [[ $answer == *'"won":true'* ]] && break
            try "$who" "frames 180"
            ask "$who" "until OutOfMovesPanel 1" || break
            try "$who" "tap OutOfMovesPanel/buy"
            try "$who" "frames 120"
            try "$who" state
            [[ $answer == *'"modal":"Store'* ]] || continue
            try "$who" "tap StoreCoinPack/buy"
            try "$who" "until PaymentSheet/buy 300"
            try "$who" "tap PaymentSheet/buy"
            try "$who" "frames 200"
            try "$who" "tap claim"
            try "$who" "frames 60"
            try "$who" back
            try "$who" "frames 120"
            ask "$who" "until OutOfMovesPanel 1" && try "$who" "tap OutOfMovesPanel/buy"
            try "$who" "frames 120"
            # The bought moves are played out, and what the next loss offers is taken once more.
            n=6
        done
        try "$who" leave
        break
    done
}
# spin WHO: the out-of-moves wheel's spin, when it is due, and its prize's claim.
spin() { tapThen "$1" OutOfMovesGacha/spin 400 claim 120; }
# leftmost WHO NAME: taps the leftmost of the buttons whose path ends in NAME, as the first of a row; false if none.
leftmost() {
    local at
    try "$1" buttons
    at=$(python3 -c '
import json, sys
found = [b["at"] for b in json.loads(sys.stdin.read()).get("buttons", []) if b["path"].endswith("/" + sys.argv[1])]
if found: print("%d %d" % tuple(min(found)))' "$2" <<<"$answer")
    [[ -n $at ]] && ask "$1" "tap $at"
}
# pay WHO: the store's sheet, once it asks, paid; then the pop-up that tells how the purchase went, and what follows
# it, closed by its buttons; on the wheel that a purchase may give, its odds looked at first.
pay() {
    try "$1" "until PaymentSheet/buy 300"
    try "$1" "tap PaymentSheet/buy"
    try "$1" "frames 200"
    try "$1" "tap IapPurchaseModal/ok"
    try "$1" "frames 150"
    wheelOdds "$1"
}
# videos WHO: the rewarded video that the level's pop-up offers for a booster, watched to its end, and the booster's
# gift played with; then again, closed before its end, which gives nothing.
videos() {
    local who=$1 whole
    for whole in 1 0; do
        lives "$who" || return 0
        try "$who" "tap mapFlow/level"
        try "$who" "frames 120"
        # Beside the boosters, or under them when one is locked: by its name alone.
        if ! ask "$who" "tap StartLevelModal/video"; then
            try "$who" leave
            return 0
        fi
        try "$who" "until RewardedAdOverlay/film 600"
        if ((whole)); then try "$who" "until RewardedAdOverlay/done 1800"; else try "$who" "frames 60"; fi
        try "$who" "tap RewardedAdOverlay/close"
        try "$who" "frames 120"
        if ((whole)) && ask "$who" "tap StartLevelAdReward/play"; then try "$who" play-level; fi
        try "$who" leave
    done
}
# brokenAd WHO: a rewarded video whose film came down damaged: the film that the ads' network sent, kept in the data
# folder's `Ads`, overwritten with noise, and the video asked for from the next level's start pop-up; the film does
# not play, the pop-up stays, and the ads fetch the film again.
brokenAd() {
    local who=$1 film
    lives "$who" || return 0
    for film in "$work/$who/Ads/"*; do
        [ -f "$film" ] && head -c 4096 /dev/urandom >"$film"
    done
    try "$who" "tap mapFlow/level"
    try "$who" "frames 120"
    # Beside the boosters, or under them when one is locked.
    try "$who" "tap StartLevelModal/video"
    try "$who" "frames 200"
    try "$who" leave
}
# lootbox WHO: the loot box that the map offers to a player who has paid nothing, once three levels have been won
# since it last closed and no race, event or promotion takes its turn on the map: the city's first three levels played
# again and won, until the box comes (a race's and the promotions' pop-ups come first, closed by the way home), left
# open by the way home, opened by its video watched to its end, and its prize collected.
lootbox() {
    local who=$1 n
    for ((n = 0; n < 9; ++n)); do
        lives "$who" || return 0
        ask "$who" "level paris$((n % 3 + 1))" || return 0
        playout "$who" 60
        ask "$who" "leave AdLootboxModal" || return 0
        [[ $answer == *'"stoppedAt"'* ]] && break
    done
    [[ $answer == *'"stoppedAt"'* ]] || return 0
    try "$who" "tap AdLootboxModal/watch"
    try "$who" "until RewardedAdOverlay/done 1800"
    try "$who" "tap RewardedAdOverlay/close"
    try "$who" "until AdLootboxModal/reward/collect 600"
    try "$who" "frames 60"
    try "$who" "tap AdLootboxModal/reward/collect"
    try "$who" "frames 120"
    try "$who" leave
}
# offers WHO: the shop's basket bought, with its first day's part claimed, and the treasure trail's steps taken one
# after another, the free ones claimed and the one for sale bought, after a look at a step's info.
offers() {
    local who=$1 n
    try "$who" "link tamsprig://modal?action=open_store&category=featured"
    try "$who" "frames 120"
    try "$who" "tap StoreBaskets/basket/action"
    try "$who" "frames 90"
    if ask "$who" "tap BasketModal/buy"; then
        pay "$who"
        try "$who" leave
        claim "$who"
    fi
    try "$who" leave
    try "$who" "link tamsprig://modal?action=open_treasure"
    try "$who" "frames 120"
    try "$who" "tap EndlessTreasureStep/visual/infoButton"
    try "$who" "frames 60"
    for ((n = 0; n < 4; ++n)); do
        leftmost "$who" EndlessTreasureStep/claim || break
        try "$who" "frames 60"
        ask "$who" "until PaymentSheet/buy 120" && pay "$who"
        try "$who" "tap CurrenciesRewardModal/collect"
        try "$who" "frames 200"
    done
    try "$who" leave
}
# tipjar WHO [LAST]: the shop's tip jar: the jars' choice opened from its card and the leftmost open jar picked; on a
# later day the full jar, once its hours have passed, opened from the same card (or by the pop-up that tells it is
# full), its coins collected, the choice's "tell me" box ticked over and a jar picked again. On the LAST visit (1) the
# box is ticked over in any case, as by a player who no longer wants the pop-up that tells the jar is full.
tipjar() {
    local who=$1 last=${2:-0} collected=0
    try "$who" "link tamsprig://modal?action=open_store&category=featured"
    try "$who" "frames 120"
    try "$who" "tap StoreTipJar/go"
    try "$who" "frames 120"
    if ask "$who" "tap CurrenciesRewardModal/collect"; then
        # The choice comes back once the coins have flown to the wallet.
        try "$who" "until TipJarModal/window/content/again/box 600"
        collected=1
    fi
    if ((collected || last)) && ask "$who" "tap TipJarModal/window/content/again/box"; then try "$who" "frames 30"; fi
    leftmost "$who" TipJarCard/pick && try "$who" "frames 150"
    try "$who" leave
}
# storeCards WHO: the shop's cards that lead out of it: the VIP page's passport card, scrolled into view, which opens
# the passport on its cities once the shop has closed; and the featured page's daily trivia card, at the list's end,
# which opens the day's question, answered there and its reward claimed.
storeCards() {
    local who=$1
    try "$who" "link tamsprig://modal?action=open_store&category=vip"
    try "$who" "frames 120"
    try "$who" "drag 270 760 270 300"
    try "$who" "frames 60"
    ask "$who" "tap StoreVipPassport/go" && try "$who" "frames 200"
    try "$who" leave
    try "$who" "link tamsprig://modal?action=open_store&category=featured"
    try "$who" "frames 120"
    if seek "$who" StoreDailyTrivia/go 3 "270 760 270 300"; then
        try "$who" "frames 200"
        if ask "$who" "tap DailyTriviaModal/holder1"; then
            try "$who" "until DailyTriviaModal/claim 300"
            try "$who" "tap DailyTriviaModal/claim"
            try "$who" "frames 150"
        fi
    fi
    try "$who" leave
}
# claim WHO: the day's part of a basket bought, claimed from the shop's card.
claim() {
    try "$1" "link tamsprig://modal?action=open_store&category=featured"
    try "$1" "frames 120"
    try "$1" "tap StoreBaskets/basket/action"
    try "$1" "frames 90"
    try "$1" "tap BasketModal/collect"
    try "$1" "frames 150"
    try "$1" leave
}
# hudBasket WHO: the day's part of a basket bought, claimed from the basket's own button in the HUD's left column,
# which shows while a part waits, and its pop-up's Collect. The button is named after the basket ("BasketHud: " and its
# uid), a name with a space that no tap by name can hold, so it is tapped where it stands.
hudBasket() {
    local at
    try "$1" buttons
    at=$(python3 -c '
import json, sys
found = [b["at"] for b in json.loads(sys.stdin.read()).get("buttons", []) if "/BasketHud: " in b["path"]]
if found: print("%d %d" % tuple(found[0]))' <<<"$answer")
    [[ -n $at ]] && ask "$1" "tap $at" || return 0
    try "$1" "frames 90"
    try "$1" "tap BasketModal/collect"
    try "$1" "frames 150"
    try "$1" leave
}
# overnight WHO: on a Sunday, the game left open on the map through the night instead of put aside: the driver's day
# then runs the game's clocks on with the date, so that what the game put off till then falls due as the night ends,
# the claimed basket's button back for its next part (claimed then from it) and the weekly board's button refreshed as
# its week ends.
overnight() {
    try "$1" leave
    try "$1" "days 1"
    try "$1" "frames 300"
    hudBasket "$1"
    try "$1" leave
}
# tiers WHO: the next level's start pop-up, from the map's button, each of its stages tapped for the bubble that
# tells what the stage asks and pays; then left without playing.
tiers() {
    ask "$1" "tap levelHolder/level" || return 0
    try "$1" "frames 90"
    for stage in good better best complete; do
        try "$1" "tap StartLevelModal/$stage"
        try "$1" "frames 45"
    done
    try "$1" leave
}
# refused WHO: a pack of coins whose payment the server, gone away, does not take: the purchase pop-up says so.
refused() {
    try "$1" "link tamsprig://modal?action=open_store&category=regular"
    try "$1" "frames 120"
    try "$1" "tap StoreCoinPack/buy"
    try "$1" "until PaymentSheet/buy 300"
    try "$1" "tap PaymentSheet/buy"
    # The sheet goes as the pop-up's failure comes.
    try "$1" "until IapPurchaseModal/failed/ok 1800"
    try "$1" "frames 60"
    try "$1" "tap IapPurchaseModal/failed/ok"
    try "$1" "frames 60"
    try "$1" leave
}
# flame WHO: on a board whose goal panel shows the running event's picture under a flame (the points of a first try
# count twice), the picture tapped, which says so in a bubble, and tapped again to put the bubble away.
flame() {
    ask "$1" "tap eventGoal/icon" || return 0
    try "$1" "frames 60"
    try "$1" "tap eventGoal/icon"
    try "$1" "frames 30"
}
# lose WHO: the player's next level, its flame looked at (`flame`), played to its last move without a win, and the
# out-of-moves pages: the lucky wheel that their banner offers, its free spin, a spin bought and first cancelled on the
# store's sheet, their prizes, the odds and the shop's button; then the level is left, as a player gives up.
lose() {
    local who=$1 m level
    try "$who" state
    # If the bot wins it, the one after it is tried.
    for level in $(nextLevels); do
        # The level opens as the map's button would, but without the check of a life left that its pop-up makes.
        lives "$who" || break
        ask "$who" "level $level" || continue
        flame "$who"
        booster "$who" LevelBoosterButton
        try "$who" tap-cell
        playout "$who" 120
        try "$who" "frames 180"
        peek "$who"
        if ask "$who" "tap BannerOutOfMovesGacha/button" || ask "$who" "tap banners/button"; then
            try "$who" "frames 120"
            # A wheel whose free spin is due shows the hub's spin and no buy button; a bought spin makes it due.
            spin "$who"
            for pay in cancel buy; do
                try "$who" "tap OutOfMovesGacha/buy"
                try "$who" "until PaymentSheet/$pay 300"
                try "$who" "tap PaymentSheet/$pay"
                try "$who" "frames 120"
                spin "$who"
            done
            try "$who" "tap OutOfMovesGacha/info"
            try "$who" "frames 60"
            try "$who" "tap OutOfMovesGacha/store"
            try "$who" "frames 120"
            try "$who" leave
            break
        fi
        try "$who" leave
    done
}

# peek WHO: from the out-of-moves pop-up, a look at the board that the moves ran out on, as a player who would see
# how near the goals came before paying for more; then back to the pop-up.
peek() { tapThen "$1" OutOfMovesPanel/peek 90 OutOfMovesPanel/boardBack 90; }

# retry WHO: the player's next level lost, and tried again at once from the pop-up that the loss brings, as a player
# who will not give up: the out-of-moves pop-up closed (and the pages that say what a loss costs), then "Try again",
# and the new try left after a move. If the bot wins it, the one after it is tried.
retry() {
    local who=$1 i level
    try "$who" state
    for level in $(nextLevels); do
        lives "$who" || break
        ask "$who" "level $level" || continue
        playout "$who" 120
        if [[ $answer == *'"won":false'* ]]; then
            try "$who" "frames 180"
            for ((i = 0; i < 3; ++i)); do
                ask "$who" "until StartLevelModal/play 1" && break
                try "$who" "tap OutOfMovesPanel/close"
                try "$who" "frames 180"
            done
            if ask "$who" "tap StartLevelModal/play"; then
                try "$who" "frames 240"
                try "$who" move
                try "$who" leave
                break
            fi
        fi
        try "$who" leave
    done
}

# lives WHO: a life at least, as the map's level button asks for one before a level starts: with none, the pop-up
# that it opens in place of the level's refills them for coins. Is false if the player still has none. The button is
# the city's, so the player first closes what is open and goes back from a side map or the mayor's week, whose own
# button starts their round; the pop-up comes once the map has moved to the level, far off after a level replayed.
lives() {
    try "$1" state
    [[ $answer =~ \"lives\":([0-9]+) ]] && ((BASH_REMATCH[1] > 0)) && return 0
    citymap "$1"
    try "$1" "tap mapFlow/level"
    if ! ask "$1" "until OutOfLivesModal/refill 900"; then
        # With every open level of the city won, the button offers the wonder's story and no level: a won level's
        # marker asks for a life as well.
        local marker
        try "$1" leave
        try "$1" buttons
        marker=$(grep -o 'level_marker_[a-z0-9]*_[1-9]"' <<<"$answer" | head -1 | tr -d '"')
        [[ -n $marker ]] && try "$1" "tap $marker"
        try "$1" "until OutOfLivesModal/refill 900"
    fi
    try "$1" "tap OutOfLivesModal/refill"
    try "$1" "frames 120"
    try "$1" leave
    try "$1" state
    [[ $answer =~ \"lives\":([0-9]+) ]] && ((BASH_REMATCH[1] > 0))
}

# booster WHO NAME: the first booster's button of that name tapped; with none in stock, its offer opens and one is
# bought with coins, and the button is tapped again.
booster() {
    try "$1" "tap $2"
    try "$1" "frames 60"
    if ask "$1" "tap BuyBoostOfferRow/buy"; then
        try "$1" "frames 120"
        try "$1" "tap $2"
        try "$1" "frames 60"
    fi
    # An offer left open (the coins did not pay, or a booster out of stock offered one) is closed, as the board waits
    # behind it.
    try "$1" state
    if [[ $answer == *'"screen":"LevelScreen"'* && $answer != *'"modal":""'* ]]; then
        try "$1" back
        try "$1" "frames 60"
    fi
}
# boosted WHO: the next level started from its pop-up with a booster picked there, bought if need be.
boosted() {
    try "$1" "tap mapFlow/level"
    try "$1" "frames 120"
    booster "$1" StartLevelModal/boosters/linecrush
    try "$1" play-level
}

# stealDeclined WHO: the next level won with the mascot's hats full, and the steal that its pop-up offers turned down
# by "No thanks", as a player who would rather not take coins from a friend; the hats start over. If the bot loses a
# level, the one after it is tried.
stealDeclined() {
    local who=$1 level n
    try "$who" state
    for level in $(nextLevels); do
        lives "$who" || break
        ask "$who" "level $level" || continue
        playout "$who" 120
        if [[ $answer != *'"won":true'* ]]; then
            try "$who" leave
            continue
        fi
        winButtons "$who" '/noThanks"'
        ask "$who" "until LevelSuccessModal/vadu 1" && try "$who" "tap LevelSuccessModal/noThanks"
        try "$who" "frames 120"
        try "$who" leave
        break
    done
}

# restart WHO: the player's game ended and started again; the game keeps the date that it had come to.
restart() {
    close "$1"
    open "$1" --data-dir "$work/$1"
    try "$1" "frames 300"
    try "$1" leave
}

# pieces WHO: in a level of each board piece that the player has come to, each cell tapped twice, as a player asks a
# piece what it is: a tap that makes no move shakes the piece, and a second one opens the help panel with its copy of
# the piece playing; then the level is played out. A player without a life waits for one on the way to the next level.
pieces() {
    local who=$1 uid won x y
    try "$who" state
    won=$(grep -o '"levelsWon":[0-9]*' <<<"$answer" | cut -d: -f2)
    for uid in paris12 paris15 paris18 paris21 paris23 paris26 paris28 paris31 paris32 paris34 paris36 paris38 \
        paris39 paris41 paris43 paris44 paris46 paris48 paris51 paris53 paris55 paris57 paris59 paris61 paris63 \
        paris65 paris67 paris69 paris71 paris73 paris75 paris77 paris79 paris81 paris83 paris84 paris86 paris88 \
        paris90; do
        ((${uid#paris} <= won)) || break
        # `level` refuses without a life left, and the level that earns one may spend it.
        lives "$who" || { try "$who" play-level; lives "$who"; } || continue
        ask "$who" "level $uid" || continue
        # The board is revealed and its goals shown before it takes a touch.
        try "$who" "frames 240"
        for ((y = 280; y <= 790; y += 60)); do
            for ((x = 30; x <= 510; x += 60)); do
                try "$who" "tap $x $y"
                try "$who" "tap $x $y"
                try "$who" "frames 12"
            done
        done
        try "$who" play-level
    done
}

# visitors WHO: the levels whose freed creatures come to the won level's pop-up to say thanks, played again. The
# mascot's steal, while it waits, takes that pop-up's place: it is sent off and its coins claimed, as a player does, and
# the level played once more.
visitors() {
    local who=$1 uid n won try
    try "$who" state
    won=$(grep -o '"levelsWon":[0-9]*' <<<"$answer" | cut -d: -f2)
    for uid in paris34 newyork13 newyork14; do
        n=${uid#paris}
        [[ $uid == newyork* ]] && n=$((100 + ${uid#newyork}))
        ((n <= won)) || break
        for ((try = 0; try < 3; ++try)); do
            # The map's flights of the last level's rewards end first, as a player waits for them.
            try "$who" "frames 600"
            lives "$who" || break
            ask "$who" "level $uid" || break
            stealLevel "$who" || { try "$who" leave; continue; }
            ask "$who" "until LevelSuccessModal/go 900" || { try "$who" leave; continue; }
            if ! ask "$who" "until LevelSuccessModal/vadu 60"; then
                # The creature says its thanks while the pop-up's rewards count up.
                try "$who" "frames 240"
                try "$who" leave
                break
            fi
            try "$who" "tap LevelSuccessModal/go"
            if stealOffer "$who"; then
                sendSteal "$who"
            fi
            try "$who" leave
        done
    done
}

# hurry WHO: a level's end cut short, as a player in a hurry does: a won level's celebration skipped with a tap on the
# board while its moves left still turn into bonuses, then a level left from its menu while a move still plays.
hurry() {
    local who=$1 i uid
    # Early levels, the first that is won: a level played again asks for its next stage's stars, which the bot may not
    # win with the moves that the stage gives.
    for uid in paris2 paris3 newyork1 newyork2 newyork3 paris4; do
        lives "$who" || return 0
        ask "$who" "level $uid" || continue
        for ((i = 0; i < 40; ++i)); do
            ask "$who" move-now || break
            [[ $answer == *'"ended":true'* ]] && break
        done
        if [[ $answer == *'"won":true'* ]]; then
            # The skip takes a tap once the win is announced.
            for ((i = 0; i < 120; ++i)); do
                ask "$who" "tap skip" && break
                try "$who" "frames 5"
            done
            try "$who" leave
            break
        fi
        try "$who" leave
    done
    lives "$who" || return 0
    ask "$who" "level paris3" || return 0
    try "$who" move-now
    try "$who" back
    try "$who" "frames 8"
    try "$who" "tap exitMenu/endGame"
    try "$who" "frames 8"
    try "$who" "tap loseLife/leave"
    try "$who" leave
}

# filmed WHO: a level won on its very last move, which the game films: the game started again as one that films
# what its window shows, and early levels played with ordinary moves while the goals are nearly met, so that the
# last move meets them, as a player who lingers; a loss is tried again on the next level. Once a win is filmed, its
# pop-up's Watch is followed through the lesson that points at it, the film's share panel and the sharing's reward.
# A pop-up that sends the mascot off to steal offers no clip: the mascot is sent, and the next level tried.
filmed() {
    local who=$1 uid left goals n
    close "$who"
    open "$who" --data-dir "$work/$who" --film
    try "$who" "frames 300"
    try "$who" leave
    for uid in paris2 paris5 paris6 paris7 paris3 paris4 paris8 paris9 paris10 paris11; do
        lives "$who" || return 0
        ask "$who" "level $uid" || continue
        ask "$who" move || { try "$who" leave; continue; }
        while [[ $answer != *'"ended":true'* ]]; do
            left=$(grep -o '"movesLeft":[0-9]*' <<<"$answer" | cut -d: -f2)
            # What the goals still ask, all told; a score to reach counts as far off.
            goals=0
            for n in $(grep -o '"goalsLeft":{[^}]*}' <<<"$answer" | grep -o ':[0-9]\+'); do goals=$((goals + ${n#:})); done
            [[ $answer == *'"goalsLeft":{'*'"Score"'* ]] && goals=99
            if ((${left:-0} > 1 && ${goals:-0} <= 3)); then
                ask "$who" move-plain || break
            else
                ask "$who" move || break
            fi
        done
        if [[ $answer == *'"won":true'* ]]; then
            # A filmed win's pop-up shows no skip, and offers its clip with "No thanks" only once its cards have
            # dealt and the film has stopped: that may come seconds after its button.
            winButtons "$who" 'LevelSuccessModal/.*/skip"|/noThanks"|TutorialReplay/'
            # With the mascot's hats full, the pop-up sends it off in place of offering the clip (which is then not
            # spent): it is sent and its coins claimed, so that the next win on the last move offers its clip.
            if ask "$who" "until LevelSuccessModal/vadu 1"; then
                try "$who" "tap LevelSuccessModal/go"
                if ask "$who" "until StealModal/send 600"; then
                    sendSteal "$who"
                fi
                try "$who" leave
                continue
            fi
            try "$who" buttons
            # Beside Watch stands "No thanks", and the first time the lesson stands over both; an ordinary win's
            # pop-up has its Play on and its skip.
            if [[ $answer == *'LevelSuccessModal/'*'/noThanks"'* || $answer == *'TutorialReplay/'* ]]; then
                # The lesson's bubble stands over Watch until it is tapped.
                try "$who" "frames 300"
                try "$who" "tap tutorialTap"
                try "$who" "frames 30"
                try "$who" "tap LevelSuccessModal/go"
                try "$who" "frames 120"
                try "$who" "tap LevelSuccessModal/go"
                try "$who" "frames 120"
                try "$who" leave
                return 0
            fi
        fi
        try "$who" leave
    done
}

# finalFilm WHO: the last level of Paris played again in a game started with `--film`, so that its win is filmed
# for the level that it is (or, when the player's score tops the level's board, for that record): the clip watched
# from the won level's pop-up, with the fennec's words for it, and shared; then, in a game started so again, the clip
# of the next such win turned down by "No thanks". With the mascot's steal waiting, its pop-up comes first: the steal
# is sent and claimed, and the level played once more, ten tries at most, as the bot loses it more often than it wins
# it. The mascot's hats fill again within the one level, so that each win sets it off anew until the level stands at
# its last stage (after its third win), whose wins no longer do, and offer the clip. The game is
# then started again as before.
# Five lives come first, as a gift's link brings them: the month's last levels may have spent every life, and the
# map's button that refills them is not always to be had; the level's end cut short (`hurry`) plays on them after.
finalFilm() {
    local who=$1 k n choice
    try "$who" "link tamsprig://gift?reward=life%3D5&title=CLAIM_GIFT_TITLE"
    try "$who" "frames 200"
    try "$who" "tap ClaimGiftModal/claim"
    try "$who" "frames 200"
    try "$who" leave
    for choice in watch noThanks; do
        close "$who"
        open "$who" --data-dir "$work/$who" --film
        try "$who" "frames 300"
        try "$who" leave
        for ((k = 0; k < 10; ++k)); do
            lives "$who" || break
            ask "$who" "level paris100" || break
            playout "$who" 80
            if [[ $answer != *'"won":true'* ]]; then
                try "$who" leave
                continue
            fi
            winButtons "$who" '/noThanks"|TutorialReplay/'
            # With the mascot's hats full, its steal stands where the clip's offer would, with a "No thanks" of its
            # own; its button lists as the pop-up's go, so the mascot is looked for by its node.
            if ask "$who" "until LevelSuccessModal/vadu 1"; then
                try "$who" "tap LevelSuccessModal/go"
                stealOffer "$who" && sendSteal "$who"
                try "$who" leave
                continue
            fi
            # The lesson's bubble, if it has not been heard yet, stands over Watch until it is tapped.
            [[ $answer == *'TutorialReplay/'* ]] && try "$who" "frames 300" && try "$who" "tap tutorialTap"
            if [[ $choice == watch ]]; then
                try "$who" "tap LevelSuccessModal/go"
                try "$who" "frames 300"
                try "$who" "tap LevelSuccessModal/go"
            else
                try "$who" "tap LevelSuccessModal/noThanks"
            fi
            try "$who" "frames 300"
            try "$who" leave
            break
        done
    done
    close "$who"
    open "$who" --data-dir "$work/$who"
    try "$who" "frames 300"
    try "$who" leave
}

# month WHO FIRST [LOCALE]: a new player on the game's built-in server, with its phone in that locale: the road, and
# every fourth day of the calendar from the day FIRST on, so that four players between them play each day of four
# weeks, and each plays every day of the week once. Each plays as many levels a day as its share of the road's time allows. The first of them opens the
# screens and links at the start, and each of them halfway.
# firstSight WHO: the first level of all, which the captain's tap on the globe opens on its picture of Paris: its two
# lessons heard out (the board held while the picture comes, then its drop item ringed), its moves played out, as the
# goals met or the moves spent both win it, the fennec's words at its end tapped through, and its "Know more" taken to
# its place's stories, where the captain speaks of the feed (the places page's first lesson, which only a player who
# comes to the stories before the city's map meets); then the city's map, where the road goes on at its first level.
# The others leave it by its "Keep playing", as their first level.
firstSight() {
    local who=$1 n
    ask "$who" "until TutorialGlobeIntro/bubble/tutorialTap 3600" || return 0
    # A bubble hears a tap only once it has come in.
    try "$who" "frames 60"
    try "$who" "tap TutorialGlobeIntro/bubble/tutorialTap"
    ask "$who" "until TutorialSpecialLevelItem/bubble/tutorialTap 3600" || return 0
    try "$who" "frames 60"
    try "$who" "tap TutorialSpecialLevelItem/bubble/tutorialTap"
    try "$who" "frames 60"
    playout "$who" 40
    for ((n = 0; n < 4; ++n)); do
        ask "$who" "until DialogModal/tapArea 600" || break
        try "$who" "tap DialogModal/tapArea"
        try "$who" "frames 60"
    done
    ask "$who" "until info/knowMore 1800" || return 0
    try "$who" "tap info/knowMore"
    if ask "$who" "until TutorialPOIIntro/bubble/tutorialTap 600"; then
        try "$who" "frames 60"
        try "$who" "tap TutorialPOIIntro/bubble/tutorialTap"
        try "$who" "frames 120"
    else
        echo "$who: no captain's word on the feed after the first level's Know more: $answer" >&2
    fi
    try "$who" leave
    lockedRows "$who"
}

# previewCity WHO: New York looked at from the globe before it is reached: its card's preview, once the city has come
# down, opens its map with the captain's word that its levels wait, and the map's back button leads to the globe
# again, the player's city still the one being played.
previewCity() {
    try "$1" "tap bottomBar/globe"
    try "$1" "frames 240"
    # The cards lie side by side: New York's is the second.
    try "$1" "drag 400 750 100 750"
    try "$1" "frames 120"
    ask "$1" "tap card_newyork/face/card/preview" || { try "$1" leave; return 0; }
    ask "$1" "until CityLoadingModal/window/content/go 1800" && try "$1" "tap CityLoadingModal/window/content/go"
    ask "$1" "until TutorialPreview/bubble/tutorialTap 600" && try "$1" "frames 60" &&
        try "$1" "tap TutorialPreview/bubble/tutorialTap"
    try "$1" "frames 120"
    try "$1" "tap previewBack"
    try "$1" "frames 300"
    try "$1" leave
}

# lockedRows WHO: the menu as a player sees it after the first level, its rows that later levels open marked with
# the level that opens each; the locked Explore row tapped, which only shakes it, and the menu closed.
lockedRows() {
    try "$1" "tap bottomBar/menu"
    try "$1" "frames 90"
    try "$1" "tap MenuModal/explore"
    try "$1" "frames 60"
    try "$1" leave
}

month() {
    local who=$1 first=$2 moved=0 spent=0 shares=0 share=0 since restarted weekday lift=0
    driverLocale=${3:-}
    shares=$(((days - first) / 4 + 1))
    # The first plays with its sounds mixed, as a window's game mixes them; SDL_AUDIODRIVER leaves them unheard.
    local sound=()
    ((first == 1)) && sound=(--sound)
    open "$who" --data-dir "$work/$who" "${sound[@]}"
    try "$who" "frames 1"
    try "$who" "until card_paris/play 3600"
    ((first == 1)) && firstSight "$who"
    # Before anything asks for the camera: an answer once given is not asked for again.
    ((first == 1)) && cameraRefused "$who"
    ((first == 1)) && previewCity "$who"
    since=$SECONDS
    ((first == 2)) && secondLevelLeft "$who"
    for ((i = 0; i < 12; ++i)); do
        try "$who" play-level
        # Before paris12 is won: from then on the mascot's steal takes the success pop-up's place, and no clip is
        # offered.
        ((first == 4 && i == 7)) && filmed "$who"
    done
    ((first == 3)) && early "$who"
    ((first == 3)) && extraMoves "$who"
    ((first == 2)) && lift=1
    ((lift)) && lifter "$who" && lift=0
    ((first == 4)) && henriFirst "$who"
    spent=$((SECONDS - since))
    if ((first == 1)); then
        # Before anything is bought on the way.
        lootbox "$who"
        screens "$who"
        links "$who"
        outsidePages "$who"
        wheelLists "$who"
        starter "$who"
    fi
    for ((day = first; day <= days; day += 4)); do
        # The player puts the phone aside for the night, and comes back to the day's events.
        try "$who" "focus 0"
        try "$who" "days $((day - moved))"
        moved=$day
        weekday=$(date -d "$(sed -n 's/.*"date":"\([0-9-]*\).*/\1/p' <<<"$answer")" +%u 2>/dev/null || echo 0)
        try "$who" "focus 1"
        try "$who" "frames 300"
        try "$who" leave
        # The life lifter on the first day that begins without the endless lives of a day before.
        ((lift)) && lifter "$who" && lift=0
        # The weekend's collection, opened before the day's levels: after them, its link opened nothing in the month.
        ((weekday >= 5)) && collection "$who" "dailycollect$((weekday - 4))"
        # The second, on its Monday, loses a world race that it barely plays, and the day goes on from Tuesday's noon.
        ((weekday == 1 && first == 2)) && raceLost "$who" && moved=$((day + 1))
        share=$((share + 1))
        since=$SECONDS
        restarted=0
        for ((i = 0; i < levels && spent + SECONDS - since < roadMinutes * 60 * share / shares; ++i)); do
            ask "$who" play-level && continue
            # A game that no longer starts a level is started again, once a day, as a player would.
            ((restarted)) && break
            restarted=1
            restart "$who"
        done
        spent=$((spent + SECONDS - since))
        # The third plays won levels again for their stars, in the time that it spends on levels.
        if ((first == 3)); then
            since=$SECONDS
            replays "$who"
            spent=$((spent + SECONDS - since))
        fi
        ((share == 2 || share == 4)) && trivia "$who"
        hud "$who"
        raceBoards "$who"
        hudBasket "$who"
        ((weekday >= 5)) && tour "$who"
        cups "$who"
        ((share == 2)) && barTaps "$who"
        rounds "$who"
        eventRanks "$who"
        locals "$who"
        wonders "$who"
        ((share == 2 || share == 4)) && stamps "$who"
        ((share == shares)) && fullStamps "$who"
        ((share == shares)) && rankClaims "$who"
        ((share == 1)) && zoom "$who"
        ((share == 1)) && tiers "$who"
        ((share == 1)) && dialog "$who"
        ((share == 1)) && speakerDialog "$who"
        ((share == 2 || share == 3)) && stars "$who"
        ((share == 2 || share == 4)) && tables "$who"
        # After the last day's levels of a league's season the player comes back the next day, when the season has
        # ended: its last table and the promotion or demotion that it brings.
        if ((weekday == 2 && day < days)); then
            # The fourth plays the season's last day for its table, and meets its end with the table up.
            if ((first == 4)); then
                seasonEnd "$who"
            else
                try "$who" "focus 0"
                try "$who" "days 1"
                try "$who" "focus 1"
            fi
            moved=$((day + 1))
            # Only a game started after the season's end shows the season's last table.
            restart "$who"
            cups "$who" ended
        fi
        ((share == 1)) && videos "$who"
        ((share == 1 && first == 2)) && brokenAd "$who"
        ((share == 1 && first == 2)) && resized "$who"
        ((share == 2)) && stripBasket "$who"
        ((share == 2 && first == 1)) && treasureSale "$who"
        ((share == 2)) && shop "$who" && offers "$who"
        ((share == 2)) && walletShop "$who"
        ((share == 2 && first == 2)) && moreOffers "$who"
        ((share == 2 || share == 3)) && tipjar "$who" "$((share == 3))"
        ((share == 3)) && storeCards "$who"
        ((share > 2)) && claim "$who"
        ((share == 3)) && boosted "$who"
        ((share == 3)) && wheelBought "$who"
        ((weekday == 1 || weekday == 2)) && eventButtons "$who" pastrycup
        ((share == 4)) && lose "$who"
        ((share == 4)) && retry "$who"
        if ((day > days / 2 && day <= days / 2 + 4)); then
            screens "$who"
            settings "$who"
            signOuts "$who"
            cities "$who"
            selfie "$who"
            places "$who"
            sharedLink "$who"
            sights "$who"
            asks "$who"
            answers "$who"
            support "$who"
            settingsLinks "$who"
            rename "$who" "Traveller $first"
        fi
        try "$who" "monkey 3000 $day"
        try "$who" leave
        if ((weekday == 7 && day < days)); then
            overnight "$who"
            moved=$((day + 1))
        fi
    done
    # The second explores a landscape window, as of a tablet held sideways; the third plays on with no network.
    ((first == 1)) && explore "$who"
    ((first == 1)) && newcomer
    ((first == 2)) && explore "$who" --size 960x540
    ((first == 3)) && offline "$who"
    ((first == 4)) && pieces "$who"
    ((first == 4)) && visitors "$who"
    ((first == 4)) && finalFilm "$who"
    ((first == 4)) && hurry "$who"
    ((first == 4)) && stealDeclined "$who"
    ((lift)) && note "$who" "the life lifter: endless lives on each day it was tried"
    try "$who" state
    echo "$who: $(grep -o '"levelsWon":[0-9]*' <<<"$answer"), ${spent} s on levels" >&2
    close "$who"
}

# newcomer: the game started as it is installed, with no folder named, so that its progress, configs and cache go
# where the desktop keeps them, below the home folder; its first level, and it ends.
newcomer() {
    # Below this script's home folder, whatever folders the machine names.
    XDG_DATA_HOME='' XDG_CONFIG_HOME='' XDG_CACHE_HOME='' open newcomer
    try newcomer "until card_paris/play 3600"
    try newcomer play-level
    close newcomer
}

# offline WHO: the game started again with no network, as on a plane: three levels, the bottom bar's screens and the
# shop, and then started again online.
offline() {
    close "$1"
    open "$1" --data-dir "$work/$1" --offline
    try "$1" "frames 300"
    try "$1" leave
    for ((i = 0; i < 3; ++i)); do try "$1" play-level; done
    for button in bottomBar/leaderBoards bottomBar/social bottomBar/globe bottomBar/home; do visit "$1" "$button"; done
    shop "$1"
    restart "$1"
}

# road WHO LEVELS: the road to that many of the city's levels won, by the state's count: the opening and the trading
# cards' levels that it meets on the way are played too but not counted, and a level lost is played again, with lives
# bought back for coins when they run out; twice that many plays and a few more at most.
road() {
    local n won
    try "$1" "until card_paris/play 3600"
    for ((n = 0; n < 2 * $2 + 6; ++n)); do
        try "$1" state
        won=$(grep -o '"levelsWon":[0-9]*' <<<"$answer" | cut -d: -f2)
        ((${won:-0} < $2)) || return 0
        lives "$1" || break
        try "$1" play-level
    done
    echo "$1: ${won:-0} levels won on the road, not $2" >&2
}
# say WHO TEXT: a line in the team's chat.
say() {
    try "$1" "tap write"
    try "$1" "type-in messageInput $2"
    try "$1" "tap send"
    try "$1" "frames 120"
}
# askFriend WHO UID: WHO asks the player whose id is UID for friendship on the Teams pop-up's friends' page.
askFriend() {
    try "$1" "tap bottomBar/social"
    try "$1" "frames 120"
    try "$1" "tap errorClose"
    try "$1" "tap SocialModal/friendsButton"
    try "$1" "frames 120"
    try "$1" "type-in SocialModal/friendIdInput $2"
    try "$1" "tap SocialModal/askFriend"
    try "$1" "frames 120"
    try "$1" "tap SocialModal/friendsClose"
    try "$1" leave
}
# friendsPage WHO NAME WHAT: WHO taps NAME on the Teams pop-up's friends' page, or notes WHAT as not done.
friendsPage() {
    try "$1" "tap bottomBar/social"
    try "$1" "frames 120"
    try "$1" "tap errorClose"
    try "$1" "tap SocialModal/friendsButton"
    try "$1" "frames 300"
    step "$1" "$2" "$3"
    try "$1" "frames 120"
    try "$1" "tap SocialModal/friendsClose"
    try "$1" leave
}
# befriend WHO FRIEND UID: WHO asks FRIEND, whose id is UID, for friendship on the Teams pop-up's friends' page, and
# FRIEND says yes on theirs.
befriend() {
    askFriend "$1" "$3"
    try "$2" "tap bottomBar/social"
    try "$2" "frames 120"
    try "$2" "tap errorClose"
    try "$2" "tap SocialModal/friendsButton"
    try "$2" "frames 300"
    # What waits first may be a gift, which opens on its card and is taken; then the request.
    for ((n = 0; n < 3; ++n)); do
        ask "$2" "tap SocialModal/friendList/primary" || break
        try "$2" "frames 120"
        if ask "$2" "tap BuddyGiftCardModal/send"; then
            try "$2" "frames 120"
            try "$2" "tap CurrenciesRewardModal/collect"
            try "$2" "frames 120"
        fi
    done
    try "$2" "tap SocialModal/friendsClose"
    try "$2" leave
}
# member WHO ACTION: WHO taps the team card's member rows in turn until one's bubble offers ACTION, and taps it.
member() {
    try "$1" buttons
    local at
    for at in $(python3 -c '
import json, sys
for button in json.loads(sys.stdin.read()).get("buttons", []):
    if "TeamMemberRow" in button["path"].split("/"): print("%d,%d" % tuple(button["at"]))' <<<"$answer"); do
        try "$1" "tap ${at/,/ }"
        try "$1" "frames 60"
        ask "$1" "tap $2" && return 0
        try "$1" "tap bubbleClose"
    done
    return 1
}
# stealLevel WHO: the level that is open played a move at a time, as a player who is after the mascot's hats plays
# it: a lesson that covers the board heard out (paris12's, of the settings, opens the level's menu and leaves it open
# for the player to close), and when the moves run out, five more bought for coins, twice at most. Is true if it is won.
stealLevel() {
    local m buys=0
    for ((m = 0; m < 150; ++m)); do
        if ! ask "$1" move; then
            [[ $answer == *'covers the board'* ]] || return 1
            ask "$1" "tap tutorialTap" || ask "$1" "tap exitMenu/close" || return 1
            try "$1" "frames 60"
            continue
        fi
        [[ $answer == *'"won":true'* ]] && return 0
        [[ $answer == *'"movesLeft":0,'* ]] || continue
        ((buys++ < 2)) || return 1
        try "$1" "frames 200"
        ask "$1" "tap OutOfMovesPanel/buy" || return 1
        try "$1" "frames 150"
    done
    return 1
}
# sendSteal WHO: on the steal's pop-up, the mascot sent off, its coins claimed and their reward tapped away: the
# stolen coins wait for a tap anywhere, which the way home does not know.
sendSteal() {
    try "$1" "tap StealModal/send"
    try "$1" "until StealModal/claim 900"
    try "$1" "tap StealModal/claim"
    try "$1" "frames 200"
    ask "$1" "until StealModal/reward/catcher 600" && try "$1" "tap 270 480"
    try "$1" "frames 200"
}
# stealOffer WHO: waits for the steal's pop-up, which the mascot's introduction, a dialog of its own, comes before the
# first time: each phrase tapped while it comes in and then once more, to the dialog's end.
stealOffer() {
    local k
    for ((k = 0; k < 8; ++k)); do
        ask "$1" "until StealModal/send 150" && return 0
        ask "$1" "tap DialogModal/tapArea" && try "$1" "frames 60"
    done
    return 1
}
# steal WHO WINS: the next levels played (`stealLevel`) until that many are won, twice as many tried at most; whenever
# the won level's pop-up sends the mascot off, its target's card is looked at, another target picked from the mascot's
# list, the mascot sent and the stolen coins claimed.
steal() {
    local won n wins=0
    try "$1" leave
    for ((n = 0; n < $2 * 2 && wins < $2; ++n)); do
        lives "$1" || break
        try "$1" state
        won=$(sed -n 's/.*"levelsWon":\([0-9]*\).*/\1/p' <<<"$answer")
        ask "$1" "level paris$((won + 1))" || break
        stealLevel "$1" || { try "$1" leave; continue; }
        ((++wins))
        ask "$1" "until LevelSuccessModal/go 900" || { try "$1" leave; continue; }
        # The pop-up shows the mascot, and its Go sends it off, once its hats are full.
        if ! ask "$1" "until LevelSuccessModal/vadu 60"; then
            try "$1" leave
            continue
        fi
        try "$1" "tap LevelSuccessModal/go"
        if stealOffer "$1"; then
            # Another target, from the mascot's list: a friend's row if there is one, else one who robbed the player.
            if ask "$1" "tap StealModal/change"; then
                try "$1" "frames 120"
                try "$1" "tap VaduSocial/friendsTab"
                try "$1" "frames 60"
                if ! ask "$1" "tap VaduFriendRow/rob"; then
                    try "$1" "tap VaduSocial/revengeTab"
                    try "$1" "frames 60"
                    ask "$1" "tap VaduRevengeRow/rob" || ask "$1" "tap VaduRandomRow/rob" || try "$1" "tap VaduSocial/close"
                fi
                ask "$1" "until StealModal/send 600" || note "$1" "the steal's pop-up did not come back: $answer"
            fi
            try "$1" "tap StealModal/info"
            try "$1" "frames 60"
            try "$1" "tap StealModal/info"
            sendSteal "$1"
        else
            note "$1" "the steal's pop-up did not come: $answer"
        fi
        try "$1" leave
    done
}
# news WHO: the mascot's news in the HUD, which a steal from the player brings once the game asks for its steals (as it
# does when it comes back to the front): opened, read and closed.
news() {
    try "$1" leave
    try "$1" "focus 0"
    try "$1" "frames 60"
    try "$1" "focus 1"
    try "$1" "frames 300"
    try "$1" leave
    if ask "$1" "until MischiefNewsHudButton/news 900" && ask "$1" "tap MischiefNewsHudButton/news"; then
        try "$1" "frames 200"
    else
        note "$1" "no mischief news in the HUD: $answer"
    fi
    try "$1" leave
}
# damagedPicture WHO: a picture of the phone's gallery that cannot be read, posted in the team's chat: its header says
# a picture, noise follows; the chat says that the file cannot be read, and the message is closed by its button. Its
# name sorts before the gallery's other files, so that the gallery offers it first.
damagedPicture() {
    local who=$1
    mkdir -p "$work/$who/Gallery"
    python3 - "$work/$who/Gallery/broken.png" <<'PICTURE'
import os, struct, sys, zlib
# A picture's header, 320 by 240, and then noise where its pixels should be.
header = struct.pack(">IIBBBBB", 320, 240, 8, 2, 0, 0, 0)
chunk = struct.pack(">I", len(header)) + b"IHDR" + header + struct.pack(">I", zlib.crc32(b"IHDR" + header))
with open(sys.argv[1], "wb") as file:
    file.write(b"\x89PNG\r\n\x1a\n" + chunk + os.urandom(2048))
PICTURE
    try "$who" "tap bottomBar/social"
    try "$who" "frames 120"
    lessonAway "$who"
    try "$who" "tap gallery"
    try "$who" "frames 200"
    step "$who" errorClose "the message of a picture that cannot be read"
    try "$who" "frames 60"
    try "$who" leave
    rm -f "$work/$who/Gallery/broken.png"
}
# webChat WHO: the web chat's code read by the menu's reader, as a player signs a computer's chat in to the team's:
# the reader first left by its button, then opened again with the code in front of the phone's front camera (the
# picture that the game reads from the data folder's `Camera`; the back one, which the reader starts with, shows
# none), to which its switch turns. The code read, the reader closes and the server holds the challenge.
webChat() {
    local who=$1 camera
    mkdir -p "$work/$who/Camera"
    for camera in Back Front; do picture "$work/$who/Camera/$camera Camera.png" "$camera" <<'PICTURE'
# The code of the text "tamsprig-web-chat", module by module, black on white with a quiet zone of four; a blank page
# for the back camera.
code = """
#######..#....#######
#.....#.#..##.#.....#
#.###.#.....#.#.###.#
#.###.#.#.#...#.###.#
#.###.#.......#.###.#
#.....#.##.##.#.....#
#######.#.#.#.#######
.........#.#.........
#####.####..##.#.#.#.
#.#.#...##...#.##.#.#
##.#.##.#..####..###.
..##......###....##..
..#####.#.##..###..#.
........##...#####.##
#######.###.##...###.
#.....#..#...#.#####.
#.###.#.#.#.####.#...
#.###.#.#....#..#.##.
#.###.#.#######..#...
#.....#.#..###.#.##..
#######.##.##.##.#.#.
""".split()
scale, quiet = 10, 4
size = (len(code) + 2 * quiet) * scale
def pixel(x, y):
    r, c = y // scale - quiet, x // scale - quiet
    dark = sys.argv[2] == "Front" and 0 <= r < len(code) and 0 <= c < len(code) and code[r][c] == "#"
    return (0, 0, 0) if dark else (255, 255, 255)
PICTURE
    done
    menu "$who" webChat
    try "$who" "frames 120"
    step "$who" QrCodeReaderModal/closeChat "the web chat reader's close"
    try "$who" "frames 60"
    menu "$who" webChat
    try "$who" "frames 120"
    step "$who" QrCodeReaderModal/flip "the web chat reader's switch of camera"
    try "$who" "frames 240"
    ask "$who" "until QrCodeReaderModal/closeChat 1" && note "$who" "the web chat's code was not read"
    try "$who" leave
    rm -f "$work/$who/Camera/"*" Camera.png"
}
# note WHO TEXT: a step of the pair that could not be done, in the pair's log, which goes on.
note() { echo "$(date +%T) $1: $2" >>"$work/pair.log"; }
# step WHO NAME WHAT: waits for NAME to show and taps it, or notes that WHAT could not be done.
step() {
    ask "$1" "until $2 600" && ask "$1" "tap $2" && return 0
    note "$1" "$3: $2 $answer"
    return 1
}
# friendsLink FROM TO NEWCOMER URL: FROM sends the baker's story of Paris's feed to friends, as the share sheet leaves
# the message in its data folder's "Shared"; TO, who plays on a device of its own, taps the link in it, and NEWCOMER,
# who has never played, starts the game from it on another device, whose first session counts the install that the
# link brought. Both reach the link through the server at URL, which made it short.
friendsLink() {
    local from=$1 to=$2 newcomer=$3 url=$4 file link
    try "$from" "link tamsprig://modal?action=OpenWanderfeed&location=paris&entity=paris_baker"
    step "$from" WanderfeedItem/bottom/share "a place shared with friends" || { try "$from" leave; return 0; }
    try "$from" "frames 120"
    try "$from" leave
    file=$(ls -t "$work/$from/Shared/"Link*.url 2>/dev/null | head -1)
    [ -n "$file" ] || { note "$from" "a place shared with friends: no link in the message"; return 0; }
    link=$(head -1 "$file")
    try "$to" "link $link"
    try "$to" "frames 200"
    try "$to" leave
    open "$newcomer" --data-dir "$work/$newcomer" --server "$url" --link "$link"
    try "$newcomer" "frames 900"
    try "$newcomer" state
    close "$newcomer"
}
# lessonAway WHO: should the team's lesson stand in front, goes through it as a player does: taps its bubbles, keeps
# the name that its change of name offers, and lands in the teams' pop-up that it opens last.
lessonAway() {
    local n
    for ((n = 0; n < 6; ++n)); do
        if ask "$1" "until TutorialSocialIntro/dialog 1"; then
            try "$1" "tap TutorialSocialIntro/dialog"
        elif ask "$1" "until ChangeNameModal/done 1"; then
            try "$1" "tap ChangeNameModal/done"
        else
            return 0
        fi
        try "$1" "frames 90"
    done
    note "$1" "the team's lesson stayed in front: $answer"
}
# Two players on one stand-in server: friends by each other's links and then on the friends' page, a team, its chat
# with its admin's tools, gifts, lives and a steal. A step that cannot be done is noted and the pair goes on.
pair() {
    set +e
    "$server" --data-dir "$work/server" --port 0 >"$work/server.out" 2>"$work/server.log" &
    local serverPid=$!
    for ((i = 0; i < 100; ++i)); do
        [ -s "$work/server.out" ] && break
        sleep 0.1
    done
    local url
    url=$(sed -n 's/^Serving at //p' "$work/server.out")
    TAMSPRIG_SIGNIN_ACCOUNT=bob open bob --data-dir "$work/bob" --server "$url"
    TAMSPRIG_SIGNIN_ACCOUNT=cleo open cleo --data-dir "$work/cleo" --server "$url"
    # The teams, the friends' page and the leaderboards open once the fourteenth level is won.
    road bob 14 &
    road cleo 14
    wait $!
    declare -A uid
    for who in bob cleo; do
        # The fourteenth level's win brings the team's lesson, which ends in the Teams pop-up that it opens: left
        # here, so that the bottom bar's Teams button, which closes that pop-up when it is open, opens it later on.
        lessonAway "$who"
        try "$who" state
        uid[$who]=$(sed -n 's/.*"user":"\([^"]*\)".*/\1/p' <<<"$answer")
        try "$who" leave
        # A picture to post in the chat, as a phone's gallery holds.
        mkdir -p "$work/$who/Gallery"
        try "$who" "shot $work/$who/Gallery/map.png"
    done
    # Beside it, a moving picture and a film with its sound; the gallery offers its files in turn, by their names, so
    # that the film, posted last, stands at the chat's foot where Bob sees it.
    ffmpeg -loglevel error -f lavfi -i testsrc=size=160x120:rate=8 -t 2 "$work/cleo/Gallery/wave.gif" || true
    ffmpeg -loglevel error -f lavfi -i testsrc=size=160x120:rate=15 -f lavfi -i sine=frequency=440 -t 2 -c:v libvpx \
        -c:a libvorbis "$work/cleo/Gallery/wind.webm" || true
    # Each opens the other's gift card, as a friend's message carries it.
    try bob "link tamsprig://buddygift?from_uid=${uid[cleo]}&from_name=Cleo&iap_uid=coins_1"
    try cleo "link tamsprig://buddygift?from_uid=${uid[bob]}&from_name=Bob&iap_uid=coins_1"
    for who in bob cleo; do
        try "$who" "frames 200"
        try "$who" leave
    done
    # Bob sends a place to his friends: Cleo taps its link, and Dora starts the game from it.
    friendsLink bob cleo dora "$url"
    # Bob starts a team; the lesson of an empty list says no team is there yet.
    lessonAway bob
    try bob "tap bottomBar/social"
    try bob "frames 120"
    try bob "tap errorClose"
    lessonAway bob
    step bob createTab "a new team"
    try bob "type-in teamNameInput Night Owls"
    try bob "type-in descriptionInput We play every evening."
    try bob "tap chooseLogo"
    try bob "tap TeamLogoButton"
    try bob "tap createGo"
    try bob "frames 200"
    say bob "Welcome to the Night Owls!"
    # Cleo finds it, joins, talks and asks for lives; Bob answers.
    lessonAway cleo
    try cleo "tap bottomBar/social"
    try cleo "frames 120"
    lessonAway cleo
    step cleo searchTab "the teams' search"
    try cleo "type-in query Night"
    try cleo "tap searchGo"
    try cleo "frames 120"
    try cleo "tap joinTab"
    try cleo "frames 120"
    try cleo "tap TeamListRow"
    try cleo "frames 90"
    try cleo "tap join"
    try cleo "frames 200"
    say cleo "Hello, I am stuck on level 13."
    for ((i = 0; i < 3; ++i)); do
        try cleo "tap gallery"
        try cleo "frames 200"
    done
    try bob "frames 300"
    # Bob opens each of Cleo's attachments that the chat shows in the viewer, waits for a GIF's frames, and pauses the
    # film, which plays as it opens, and plays it again.
    try bob buttons
    for at in $(python3 -c '
import json, sys
for button in json.loads(sys.stdin.read()).get("buttons", []):
    if button["path"].split("/")[-1] == "attachment": print("%d,%d" % tuple(button["at"]))' <<<"$answer"); do
        try bob "tap ${at/,/ }"
        if ask bob "until viewerVideoBar/pause 300"; then
            try bob "tap viewerVideoBar/pause"
            try bob "frames 30"
            step bob viewerVideoBar/play "the film's play after its pause"
            try bob "frames 240"
            # At its end the film offers to play again.
            step bob viewerVideoBar/play "the film's play after its end"
        fi
        try bob "frames 120"
        if ask bob "until viewerGifLoading 1" && ! ask bob "until viewerGifFrame 900"; then
            note bob "a GIF in the viewer showed no frame: $answer"
        fi
        step bob viewerClose "the viewer's close"
        try bob "frames 60"
    done
    # Below the attachments, where Bob sees it, Cleo asks for lives; Bob answers and sends one.
    step cleo askLives "a request for lives"
    try cleo "frames 120"
    try bob "frames 300"
    say bob "Here are some lives."
    step bob helpButton "help for Cleo's request"
    try bob "frames 120"
    # Each answers the other's line: its actions and a reaction, or, for a picture, its viewer; Cleo looks at the
    # teams' ranks.
    for who in cleo bob; do
        try "$who" "frames 200"
        try "$who" "tap ChatMessageOther/bubble"
        try "$who" "frames 60"
        try "$who" "tap ReactionButton"
        try "$who" "frames 60"
        try "$who" "tap dialogVeil"
        try "$who" "tap viewerClose"
        try "$who" "frames 60"
    done
    unreact cleo
    # Bob takes back a line of his own; Cleo reports one of Bob's, and is told that it was.
    # A tap on a line while another's actions are open only closes them, hence a second.
    for ((n = 0; n < 2; ++n)); do
        try bob "tap ChatMessageOwn/bubble"
        try bob "frames 60"
        ask bob "tap deleteMessage" && break
    done
    try bob "frames 120"
    for ((n = 0; n < 2; ++n)); do
        try cleo "tap ChatMessageOther/bubble"
        try cleo "frames 60"
        ask cleo "tap reportMessage" && break
    done
    try cleo "frames 120"
    try cleo "tap errorClose"
    # Bob buys a pack of coins, the store's sheet paid; Cleo, still in the chat, claims the gift that his purchase
    # shares with the team.
    try bob leave
    try bob "link tamsprig://modal?action=open_store"
    try bob "frames 120"
    try bob "tap StoreModal/wallet/coins"
    try bob "frames 90"
    if step bob StoreCoinPack/buy "a pack for the team"; then
        try bob "until PaymentSheet/buy 300"
        try bob "tap PaymentSheet/buy"
        try bob "frames 200"
        try bob "tap claim"
        try bob "frames 60"
    fi
    try bob leave
    step cleo ChatSharedGift/claim "claiming Bob's purchase"
    try cleo "frames 120"
    webChat bob
    damagedPicture bob
    # Each answers the question of the day, then taps it again to hear that it is answered. Its banner is set up as the
    # pop-up opens, which it did before the team was there.
    for who in bob cleo; do
        try "$who" leave
        lessonAway "$who"
        try "$who" "tap bottomBar/social"
        try "$who" "frames 120"
        step "$who" iceBanner "the question of the day"
        try "$who" "frames 90"
        try "$who" "tap IceBreakerAnswerRow"
        try "$who" "frames 30"
        step "$who" answerSend "the answer of the day"
        try "$who" "frames 120"
        try "$who" "tap CurrenciesRewardModal/collect"
        try "$who" "frames 120"
        try "$who" "tap iceBanner"
        try "$who" "frames 60"
    done
    try cleo "tap ranks"
    try cleo "frames 120"
    try cleo leave
    # Cleo leaves the team on her own, finds it again on the Join tab and is back in its chat.
    try cleo "tap bottomBar/social"
    try cleo "frames 120"
    lessonAway cleo
    step cleo teamHeader "the team's card before leaving"
    try cleo "frames 90"
    if step cleo leave "leaving the team"; then
        try cleo "frames 60"
        step cleo dialogYes "leaving the team"
        try cleo "frames 200"
        try cleo "tap joinTab"
        try cleo "frames 120"
        try cleo "tap TeamListRow"
        try cleo "frames 90"
        step cleo join "joining again"
        try cleo "frames 200"
        step cleo teamHeader "the team's card after joining again"
        try cleo "frames 90"
    fi
    try cleo leave
    # Bob steals from one of the server's players, Cleo among them.
    steal bob 3
    secondThoughts bob
    # Bob opens the team's card, gives Cleo a say in it and takes it back, edits the team and puts her out of it; each
    # change closes the card. Cleo then tries to join again.
    try bob "tap bottomBar/social"
    try bob "frames 120"
    for action in promote depromote kick; do
        lessonAway bob
        step bob teamHeader "the team's card for $action"
        try bob "frames 90"
        lessonAway bob
        if [[ $action == kick ]]; then
            # Before Cleo is put out, the team is edited.
            if step bob edit "the team's edit"; then
                try bob "frames 60"
                try bob "type-in editForm/descriptionInput We play every morning too."
                step bob editSave "the team's edit"
                try bob "frames 120"
            fi
            lessonAway bob
            step bob teamHeader "the team's card for $action"
            try bob "frames 90"
        fi
        if member bob "$action"; then
            try bob "frames 60"
            step bob dialogYes "$action"
            # Putting a member out asks twice.
            [[ $action == kick ]] && try bob "frames 60" && try bob "tap dialogYes"
        else
            note bob "no member's row offered $action: $answer"
        fi
        try bob "frames 120"
    done
    try bob "frames 80"
    try bob leave
    # Put out by an admin, Cleo may not come back: the team she finds on the Join tab turns her away.
    try cleo "frames 300"
    try cleo "tap bottomBar/social"
    try cleo "frames 120"
    try cleo "tap joinTab"
    try cleo "frames 120"
    try cleo "tap TeamListRow"
    try cleo "frames 90"
    step cleo join "joining after the kick"
    try cleo "frames 200"
    step cleo errorClose "the kicked player's refusal"
    try cleo "frames 60"
    try cleo leave
    # Out of the team, Cleo first turns down Bob's request on the friends' page; he asks again and they become friends.
    askFriend bob "${uid[cleo]}"
    try cleo "tap bottomBar/social"
    try cleo "frames 120"
    try cleo "tap errorClose"
    try cleo "tap SocialModal/friendsButton"
    try cleo "frames 300"
    step cleo SocialModal/friendList/dismiss "declining a friend request"
    try cleo "frames 120"
    try cleo "tap SocialModal/friendsClose"
    try cleo leave
    befriend bob cleo "${uid[cleo]}"
    # As friends, Bob asks Cleo for a life; Cleo sends it from his request, which her page lists first, and asks him
    # for one in turn; Bob turns her request down.
    friendsPage bob SocialModal/friendList/secondary "asking a friend for a life"
    friendsPage cleo SocialModal/friendList/primary "a friend's request for a life answered"
    friendsPage cleo SocialModal/friendList/secondary "asking a friend for a life"
    friendsPage bob SocialModal/friendList/dismiss "a friend's request for a life turned down"
    # As friends, Cleo's mascot may rob Bob from the list of friends.
    steal cleo 2
    # Each, robbed by the other's mascot, finds its news in the HUD: Cleo's own mascot, which shows them, came with
    # paris12, after Bob's steal.
    news cleo
    news bob
    for who in bob cleo; do
        try "$who" "frames 600"
        try "$who" leave
    done
    # What the server's operator does for a player who writes to its support: shovels and event points given to
    # Bob, which his game fetches as a level starts; his game told to start again, which it learns at its next save;
    # and Cleo's save made to give way to the server's, which her game takes once its next save is refused.
    for operator in "gift ${uid[bob]} shovel 2" "gift ${uid[bob]} game_event_score 100" "restart ${uid[bob]}" \
        "force-sync ${uid[cleo]}"; do
        # shellcheck disable=SC2086 # the operator's words
        "$server" --data-dir "$work/server" $operator >>"$work/server.out" 2>>"$work/server.log" || true
    done
    for who in bob cleo; do
        try "$who" play-level
        try "$who" "frames 300"
        ask "$who" "tap GenericModal/ok" && try "$who" "frames 600"
        try "$who" leave
    done
    souvenirs bob
    parcel bob
    portrait bob
    drained bob && teamLives bob cleo
    # Five lives by a gift's link, for the levels that Bob plays after.
    try bob "link $(issued life=5)"
    try bob "frames 200"
    try bob "tap ClaimGiftModal/claim"
    try bob "frames 200"
    try bob leave
    # The server goes away for a while, as a phone's network does: each plays a level, writes in the chat and looks at
    # the ranks meanwhile, and the game is to carry on and catch up once the server is back.
    kill -INT $serverPid
    wait $serverPid || true
    refused bob
    for who in bob cleo; do
        try "$who" play-level
        try "$who" "tap bottomBar/social"
        try "$who" "frames 120"
        say "$who" "Is anybody there?"
        try "$who" leave
        try "$who" "tap bottomBar/leaderBoards"
        try "$who" "frames 300"
        try "$who" leave
    done
    local port=${url##*:}
    "$server" --data-dir "$work/server" --port "${port%/}" >>"$work/server.out" 2>>"$work/server.log" &
    serverPid=$!
    for who in bob cleo; do
        try "$who" "frames 900"
        try "$who" leave
        try "$who" "tap bottomBar/social"
        try "$who" "frames 300"
        try "$who" leave
    done
    turnedDown bob
    dropped bob cleo
    local ways=()
    for who in bob cleo; do
        (
            for ((i = 0; i < 3; ++i)); do try "$who" play-level; done
            links "$who" "${uid[$([[ $who == bob ]] && echo cleo || echo bob)]}"
            try "$who" "explore 3"
            echo "$who explored: $(cut -c1-300 <<<"$answer")" >&2
        ) &
        ways+=($!)
    done
    wait "${ways[@]}" || true
    close bob
    close cleo
    kill -INT $serverPid
    wait $serverPid || true
}

# souvenirs WHO: VIP coins that the server's operator gives the pair's player, which the game learns at its next
# logins; with them a souvenir ordered in the shop's VIP corner, from the product page that its card opens.
souvenirs() {
    local who=$1
    "$server" --data-dir "$work/server" gift "${uid[$who]}" vip 60 >>"$work/server.out" 2>>"$work/server.log" || true
    local n
    for ((n = 0; n < 2; ++n)); do
        close "$who"
        TAMSPRIG_SIGNIN_ACCOUNT=$who open "$who" --data-dir "$work/$who" --server "$url"
        try "$who" "frames 600"
        try "$who" leave
    done
    # The team's lesson may come back on the map as the game starts again. Gone through after the shop's link, it stood
    # in front of the shop and then opened the teams' pop-up over it, which hid the cards: it is gone through first,
    # and the teams' pop-up that it opens last left.
    lessonAway "$who"
    try "$who" leave
    try "$who" "link tamsprig://modal?action=open_store&category=vip"
    try "$who" "frames 120"
    step "$who" StoreVipItem/buy "a souvenir's card in the VIP corner"
    step "$who" MonetizrModal/order "a souvenir's order"
    try "$who" "frames 300"
    try "$who" leave
}
# issued REWARD: the link of a gift that the server's operator issues, which pays REWARD: the game takes a gift's link
# only where the server issued its gift.
issued() {
    "$server" --data-dir "$work/server" gift-link "$1" --title CLAIM_GIFT_TITLE 2>>"$work/server.log"
}
# parcel WHO: a t-shirt won as a prize, which a gift's link that the server's operator issues brings (a gift given
# outright may be only boosters and endless lives); the parcel that the HUD then shows on the map opens the prize's
# pop-up, whose trade gives the shirt back for VIP coins and opens the shop's VIP corner.
parcel() {
    local who=$1
    try "$who" "link $(issued tshirt=1)"
    try "$who" "frames 200"
    try "$who" leave
    try "$who" "frames 300"
    step "$who" RewardsContactHudButton/prize "the prize's parcel on the HUD"
    try "$who" "frames 200"
    step "$who" PhysicalRewardModal/exchange "a t-shirt traded for VIP coins"
    try "$who" "frames 300"
    try "$who" leave
}
# portrait WHO: a portrait won as a prize, which a gift's link brings, asks where it is to be sent: the parcel that
# the HUD then shows opens the contact form, whose address is sent mistyped first, which it turns down, and then
# right with a phone number; the thanks that follow are left by the form's back button.
portrait() {
    local who=$1 address
    try "$who" "link $(issued portrait=1)"
    try "$who" "frames 200"
    try "$who" leave
    try "$who" "frames 300"
    step "$who" RewardsContactHudButton/prize "the portrait's parcel on the HUD" || return 0
    try "$who" "frames 200"
    for address in "$who at example" "$who@example.com"; do
        try "$who" "type-in PhysicalRewardModal/form/email $address"
        try "$who" "type-in PhysicalRewardModal/form/phone +33 1 23 45 67 89"
        try "$who" "tap PhysicalRewardModal/form/submit"
        try "$who" "frames 60"
    done
    ask "$who" "until PhysicalRewardModal/form/done/tick 120" || note "$who" "no thanks for the portrait's address: $answer"
    try "$who" "tap PhysicalRewardModal/form/back"
    try "$who" "frames 120"
    try "$who" leave
}
# hearts WHO WHEN: the lives that the game counts, beside those that the HUD's heart shows, which must agree; noted where
# they do not. Leaves the count in $hearts, and the state in $answer.
hearts() {
    local shown state
    try "$1" state
    state=$answer
    [[ $answer =~ \"lives\":([0-9]+) ]] && hearts=${BASH_REMATCH[1]} || hearts=-1
    try "$1" "tree heartNumber"
    shown=$(sed -n 's/.*"name":"heartNumber","text":"\([0-9]*\)".*/\1/p' <<<"$answer")
    # Lives above the bar's five show as five, with the rest on the badge beside them.
    try "$1" "tree surplus"
    [[ $answer =~ \"text\":\"\+([0-9]+)\" && -n $shown ]] && shown=$((shown + BASH_REMATCH[1]))
    [[ -z $shown || $shown == "$hearts" ]] || note "$1" "$2: the HUD shows $shown lives where the game counts $hearts"
    answer=$state
}
# drained WHO: the player's lives spent to the last on levels begun and left, as a player who loses level after level;
# then the map's level button, which opens the out-of-lives pop-up in place of the level's: its refill, which the
# player's coins may not pay, so that it opens the shop at its coins and comes back as the shop closes; lives refilled
# with coins are spent again, until the refill is short.
drained() {
    local who=$1 round i level
    for ((round = 0; round < 4; ++round)); do
        try "$who" leave
        for ((i = 0; i < 12; ++i)); do
            hearts "$who" "a level left"
            ((hearts > 0)) || break
            level=$(nextLevels | head -1)
            if ! endlessOut "$who"; then
                note "$who" "endless lives: no life to spend ($answer)"
                return 1
            fi
            ask "$who" "level $level" || break
            try "$who" move-plain
            try "$who" leave
        done
        ((hearts == 0)) || { note "$who" "lives left after levels lost: $hearts ($answer)"; return 1; }
        citymap "$who"
        try "$who" "tap mapFlow/level"
        step "$who" OutOfLivesModal/refill "the out-of-lives pop-up" || return 1
        try "$who" "frames 120"
        if ask "$who" "until StoreModal/close 1"; then
            hearts "$who" "a refill too dear"
            ((hearts == 0)) || note "$who" "a refill that the coins did not pay gave $hearts lives"
            try "$who" "tap StoreModal/close"
            try "$who" "frames 120"
            ask "$who" "until OutOfLivesModal/refill 300" || note "$who" "no out-of-lives pop-up after the shop: $answer"
            return 0
        fi
        hearts "$who" "a refill paid"
    done
    note "$who" "the refill was paid each time"
    return 1
}
# teamLives WHO MATE: with no life left and the out-of-lives pop-up open, WHO taps the banner that asks the team, which
# opens the teams' pop-up, and asks for lives there; MATE, in the team's chat, helps; the life arrives while WHO waits
# in the chat, and the heart on the HUD counts it.
teamLives() {
    local who=$1 mate=$2
    step "$who" BannerAskForLives/button "the out-of-lives banner that asks the team" || return 0
    try "$who" "frames 120"
    lessonAway "$who"
    step "$who" askLives "a request for lives with none left" || return 0
    try "$who" "frames 120"
    try "$mate" leave
    lessonAway "$mate"
    try "$mate" "tap bottomBar/social"
    try "$mate" "frames 300"
    step "$mate" helpButton "help for a team mate out of lives"
    try "$mate" "frames 120"
    try "$mate" leave
    try "$who" "frames 600"
    try "$who" leave
    hearts "$who" "a team mate's help"
    ((hearts > 0)) || note "$who" "no life came from the team mate's help"
}
# endlessOut WHO: endless lives, which the road's rewards give for a while, show no number on the HUD's heart, and a
# level costs none while they last: the map is left open until they end, as long as the heart's countdown says. Is
# false while they last, when the countdown reads an hour or more or cannot be read.
endlessOut() {
    ask "$1" "tree heartNumber" && [[ $answer == *'"name":"heartNumber","text":""'* ]] || return 0
    ask "$1" "tree lives/timer/label" && [[ $answer =~ \"text\":\"([0-9]+):([0-9]{2})\" ]] || return 1
    try "$1" "frames $(((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]} + 2) * 60))"
    ask "$1" "tree heartNumber" && [[ $answer != *'"name":"heartNumber","text":""'* ]]
}
# stripBanner WHO POPUP BUTTON: BUTTON tapped on the pop-up's strip of banners, which pages on by itself and shows the
# banners that the day offers in their order: the page that shows it is turned to by its dot, each dot in turn. Is
# false where no page has it.
stripBanner() {
    local dot x y w h
    ask "$1" "tap $3" && return 0
    ask "$1" "tree $2/window/content/banners/dots" || return 1
    for dot in $(grep -o '"name":"BannerDot","box":\[[0-9]*,[0-9]*,[0-9]*,[0-9]*\]' <<<"$answer" | grep -o '[0-9,]*\]$' |
        tr -d ']'); do
        IFS=, read -r x y w h <<<"$dot"
        try "$1" "tap $((x + w / 2)) $((y + h / 2))"
        try "$1" "frames 90"
        ask "$1" "tap $3" && return 0
    done
    return 1
}
# lifter WHO: the player's lives spent by levels left before their end; on the out-of-lives pop-up, the strip's life
# lifter banner, its purchase cancelled at the sheet once and then paid, and the bonus wheel that the purchase opens
# spun and its prize claimed. Is false, having done nothing, while the player has endless lives that an hour does not
# see out: the month tries again on a later day.
lifter() {
    local who=$1 n level
    for ((n = 0; n < 8; ++n)); do
        hearts "$who" "a level left"
        ((hearts > 0)) || break
        level=$(nextLevels | head -1)
        endlessOut "$who" || return 1
        ask "$who" "level $level" || break
        try "$who" "frames 200"
        try "$who" move
        try "$who" leave
        try "$who" "frames 120"
    done
    ((hearts == 0)) || { note "$who" "lives left for the life lifter: $hearts ($answer)"; return 0; }
    citymap "$who"
    for pay in cancel buy; do
        try "$who" "tap mapFlow/level"
        try "$who" "frames 120"
        if ! stripBanner "$who" OutOfLivesModal BannerLifeLifter/button; then
            note "$who" "no life lifter on the out-of-lives pop-up: $answer"
            try "$who" leave
            return 0
        fi
        try "$who" "until PaymentSheet/$pay 300"
        try "$who" "tap PaymentSheet/$pay"
        try "$who" "frames 200"
    done
    if ask "$who" "until StoreGacha/window/content/wheel/spinning/spin 300"; then
        try "$who" "tap StoreGacha/window/content/wheel/spinning/spin"
        try "$who" "frames 400"
        try "$who" "tap claim"
        try "$who" "frames 120"
    fi
    try "$who" leave
}
# secondThoughts WHO: the team's owner starts to give a member a say in the team, and to put her out of it, and says no
# at the question of each; the card stays open, and is closed by its button.
secondThoughts() {
    local who=$1 action
    try "$who" "tap bottomBar/social"
    try "$who" "frames 120"
    for action in promote kick; do
        lessonAway "$who"
        step "$who" teamHeader "the team's card for a $action said no to" || break
        try "$who" "frames 90"
        if member "$who" "$action"; then
            try "$who" "frames 60"
            step "$who" dialogNo "a $action said no to"
            try "$who" "frames 60"
        fi
        try "$who" "tap cardClose"
        try "$who" "frames 60"
    done
    try "$who" leave
}
# dropped OWNER OTHER: the server goes away once more, for a moment, right after each game has heard from it (the
# owner's level played by turnedDown, the other's here), so that each still takes it for there; then it is back.
dropped() {
    local port=${url##*:}
    try "$2" play-level
    kill -INT $serverPid
    wait $serverPid || true
    unreachable "$1" "$2"
    "$server" --data-dir "$work/server" --port "${port%/}" >>"$work/server.out" 2>>"$work/server.log" &
    serverPid=$!
}
# unreachable OWNER OTHER: the server just gone, before a request has told the games so (a game that knows it gone opens
# the no-connection pop-up in place of the Teams one): in the team's chat, whose service has gone with it, the owner
# writes a line, posts a picture and a moving one from his gallery and reacts to a picture in its viewer, then saves an
# edit of the team's description; the other, out of the team, searches for a team and opens the friends' page. Each is
# told that it did not go through, and the team stays as it was.
unreachable() {
    local owner=$1 other=$2 n
    try "$owner" "tap bottomBar/social"
    try "$owner" "frames 120"
    lessonAway "$owner"
    say "$owner" "Is the server away?"
    # Beside his picture of the map, a moving picture, which goes to the chat service as a file.
    ffmpeg -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=8 -t 1 "$work/$owner/Gallery/zoom.gif" || true
    for ((n = 0; n < 2; ++n)); do
        try "$owner" "tap gallery"
        try "$owner" "frames 300"
        try "$owner" "tap errorClose"
    done
    rm -f "$work/$owner/Gallery/zoom.gif"
    if ask "$owner" "tap ChatMessageOwn/bubble"; then
        try "$owner" "frames 60"
        try "$owner" "tap ReactionButton"
        try "$owner" "frames 300"
        try "$owner" "tap viewerClose"
    fi
    if ask "$owner" "tap teamHeader"; then
        try "$owner" "frames 90"
        if ask "$owner" "tap edit"; then
            try "$owner" "frames 60"
            try "$owner" "type-in editForm/descriptionInput We play when the network lets us."
            try "$owner" "tap editSave"
            try "$owner" "frames 300"
            step "$owner" errorClose "the team's edit with no server"
        fi
        try "$owner" "tap cardClose"
    fi
    try "$owner" leave
    try "$other" "tap bottomBar/social"
    try "$other" "frames 120"
    try "$other" "tap errorClose"
    try "$other" "tap searchTab"
    try "$other" "type-in query Owls"
    try "$other" "tap searchGo"
    try "$other" "frames 300"
    step "$other" errorClose "the teams' search with no server"
    try "$other" "tap SocialModal/friendsButton"
    try "$other" "frames 300"
    try "$other" "tap SocialModal/friendsClose"
    try "$other" leave
}
# turnedDown WHO: with the server back, which a level's requests find, the team's owner changes his mind: he opens the
# team's leave and says no on its dialog, and opens its edit and closes it unsaved.
turnedDown() {
    local who=$1
    try "$who" play-level
    try "$who" "tap bottomBar/social"
    try "$who" "frames 120"
    lessonAway "$who"
    if step "$who" teamHeader "the team's card, back online"; then
        try "$who" "frames 90"
        if ask "$who" "tap leave"; then
            try "$who" "frames 60"
            step "$who" dialogNo "staying in the team"
            try "$who" "frames 60"
        fi
        if ask "$who" "tap edit"; then
            try "$who" "frames 60"
            step "$who" editClose "the team's edit left unsaved"
            try "$who" "frames 60"
        fi
        try "$who" "tap cardClose"
    fi
    try "$who" leave
}
# secondLevelLeft WHO: the first city's first level won, its second left before its end, as a new player may leave it;
# back on the map, the captain's lesson that waits for that: its bubble tapped, and the look at the trading card's level
# that follows it, which the next level's start pop-up puts away.
secondLevelLeft() {
    local who=$1 k
    # The globe's level of all first, then paris1.
    try "$who" play-level
    try "$who" play-level
    try "$who" "frames 120"
    # The first wonder's lesson shows its story; the way home closes it, and the next level's lesson follows.
    try "$who" "tap CaptainQuest"
    try "$who" "frames 200"
    try "$who" leave
    for ((k = 0; k < 4; ++k)); do try "$who" "frames 120" && try "$who" "tap tutorialTap"; done
    try "$who" "level paris2"
    try "$who" "frames 200"
    try "$who" move
    try "$who" leave
    try "$who" "frames 200"
    if ask "$who" "until TutorialSecondLevelIntro/captain/tutorialTap 600"; then
        try "$who" "tap tutorialTap"
        try "$who" "frames 200"
    else
        echo "$who: no captain's lesson after the second level was left: $answer" >&2
    fi
}
# henriLevel WHO: Henri's card level, while it is the player's to play, opened from his marker on the map and played
# out; fails, with any pop-up left, where no life, no marker or no level's pop-up answers.
henriLevel() {
    lives "$1" || return 1
    marker "$1" henri paris12 || return 1
    ask "$1" "until TradingCardsModal/go 300" || { try "$1" leave; return 1; }
    try "$1" "tap TradingCardsModal/go"
    try "$1" "frames 300"
    playout "$1" 60
}
# henriFirst WHO: the road to its fifteenth level and no further, then the second trading card's level, as a player
# who meets its local before the road goes on. Its win left by Keep playing, as its Know more opens a feed that would
# count as seen; back on the map, the painter's two words on the art selfie, the second of which asks the map to glide
# to the next level (which the map does not take while the lesson holds pop-ups back); then the latest place's photo
# feed, where the captain rings the likes of its second story until the ring is tapped.
henriFirst() {
    local who=$1 n won=0 at
    # A level lost is played again: a dozen tries for the few levels left.
    for ((n = 0; n < 12; ++n)); do
        try "$who" state
        won=$(grep -o '"levelsWon":[0-9]*' <<<"$answer" | cut -d: -f2)
        ((${won:-0} < 15)) || break
        lives "$who" || return 0
        try "$who" play-level
    done
    ((${won:-0} == 15)) || { echo "$who: $won levels won, not 15, before the second local's level" >&2; return 0; }
    henriLevel "$who" || return 0
    ask "$who" "until HelpingHands/info/keepPlaying 900" && try "$who" "tap HelpingHands/info/keepPlaying"
    if ask "$who" "until TutorialSelfieIntro/intro1/tutorialTap 1800"; then
        try "$who" "frames 60"
        try "$who" "tap TutorialSelfieIntro/intro1/tutorialTap"
        ask "$who" "until TutorialSelfieIntro/intro2/tutorialTap 600" && try "$who" "frames 60" &&
            try "$who" "tap TutorialSelfieIntro/intro2/tutorialTap"
        try "$who" "frames 400"
    else
        echo "$who: no art selfie's lesson after the second local's level: $answer" >&2
    fi
    try "$who" leave
    # The latest place's feed, by the link that does not count the feed as seen.
    try "$who" "link tamsprig://modal?action=OpenLatestWanderfeed"
    if ask "$who" "until TutorialPOILike/like/tutorialTap 900"; then
        try "$who" "frames 90"
        # The story's heart stands in the ring and takes the tap, as a player's finger there would.
        ask "$who" "tap TutorialPOILike/like/tutorialTap" ||
            { [[ $answer =~ covered\ by\ /([^\"]*) ]] && try "$who" "tap ${BASH_REMATCH[1]}"; }
        try "$who" "frames 120"
    else
        echo "$who: no lesson on the feed's likes: $answer" >&2
    fi
    try "$who" leave
}
# passportTab WHO TAB: the passport opened by its link at its page TAB (tabEvents, tabInfo); fails where that page's
# tab is not there.
passportTab() {
    try "$1" "link tamsprig://modal?action=passport"
    try "$1" "frames 120"
    ask "$1" "tap PassportModal/$2" || return 1
    try "$1" "frames 200"
}
# stamps WHO: the passport's page of the events' stamps: a stamp that a fair won has lit opened over the page, with
# its claim of the whole stamp's reward, or once that is claimed its Discover of the fair's place, or else closed;
# the pages turned on and back; the Pastry Cup's place and the mayor's, while they run, each of which opens its
# event's pop-up; then the tulip fair's pin, which opens the city's page on the fair's place and scrolls to it.
stamps() {
    local who=$1 stamp
    passportTab "$who" tabEvents || { try "$who" leave; return 0; }
    if ask "$who" "tap stamp1/stamp"; then
        try "$who" "frames 120"
        if ask "$who" "tap fullscreen/collect"; then
            try "$who" "frames 200"
            ask "$who" "until CurrenciesRewardModal/window/content/reward/collect 300" &&
                try "$who" "tap CurrenciesRewardModal/window/content/reward/collect"
            try "$who" "frames 200"
            try "$who" leave
            passportTab "$who" tabEvents || true
        elif ask "$who" "tap fullscreen/wanderfeed"; then
            try "$who" "frames 300"
            try "$who" leave
            passportTab "$who" tabEvents || true
        else
            try "$who" "tap fullscreen/close"
            try "$who" "frames 60"
        fi
    fi
    try "$who" "tap PassportModal/flipNext"
    try "$who" "frames 90"
    try "$who" "tap PassportModal/flipBack"
    try "$who" "frames 90"
    # While the Pastry Cup or Paris's mayor's week runs, its stamp shows the player's place, which opens its pop-up.
    for stamp in stamp2 stamp3; do
        ask "$who" "tap $stamp/stamp/rank" || continue
        try "$who" "frames 200"
        try "$who" leave
        passportTab "$who" tabEvents || true
    done
    if ask "$who" "tap stamp1/stamp/poi"; then
        try "$who" "frames 480"
    fi
    try "$who" leave
}
# fullStamps WHO: on the player's last day, each stamp of the passport's events' page that an event won has lit,
# opened over the page: its stars' dates and its bar, which runs from the wins last seen to the wins since; put away by
# its cross, then opened again, with the bar standing, and put away by a tap beside it. The page's own step comes on
# earlier days, when the fairs that a month wins have mostly not yet lit a stamp.
fullStamps() {
    local who=$1 stamp away
    passportTab "$who" tabEvents || { try "$who" leave; return 0; }
    for stamp in stamp1 stamp2 stamp3 stamp4; do
        for away in close veil; do
            ask "$who" "tap $stamp/stamp" || continue 2
            ask "$who" "until fullscreen/close 300" || continue 2
            try "$who" "frames 240"
            try "$who" "tap fullscreen/$away"
            try "$who" "frames 90"
        done
    done
    try "$who" leave
}
# rankClaims WHO: on the player's last day, the travel ranks of the passport's first page that wait to be claimed,
# the first city's and, once New York is open, the second's, each claimed from the ranks' list, which marks it
# claimed and pays its coins; the list closed back to the page, whose badge of ranks waiting goes.
rankClaims() {
    local who=$1 k
    passportTab "$who" tabInfo || { try "$who" leave; return 0; }
    ask "$who" "tap info/ranks" || { try "$who" leave; return 0; }
    try "$who" "frames 200"
    for ((k = 0; k < 5; ++k)); do
        ask "$who" "tap PassportRankEntry/ready" || break
        try "$who" "frames 200"
    done
    try "$who" "tap info/panel/close"
    try "$who" "frames 120"
    try "$who" leave
}
# wheelBought WHO: the out-of-moves wheel while its free spin waits. The player's next level is lost by ordinary
# moves, the wheel opened from the out-of-moves pop-up and its free spin taken if it is due; moves won hand the board
# back, which is played out to the wheel again. Then its odds' bubble, a spin bought with coins and spun, the shop that
# its plus opens and the teams' pop-up that its other button opens, each closed back to the wheel, and the wheel
# closed, back to the out-of-moves pop-up; then the level is left.
wheelBought() {
    local who=$1 next level tries m button
    try "$who" state
    next=$(grep -o '"levelsWon":[0-9]*' <<<"$answer" | cut -d: -f2)
    if ((next < 100)); then level=paris$((next + 1)); else level=newyork$((next - 99)); fi
    lives "$who" || return 0
    ask "$who" "level $level" || return 0
    try "$who" "frames 200"
    for ((tries = 0; tries < 3; ++tries)); do
        for ((m = 0; m < 80; ++m)); do
            ask "$who" move-plain || break
            [[ $answer == *'"ended":true'* ]] && break
        done
        try "$who" "frames 180"
        ask "$who" "tap BannerOutOfMovesGacha/button" || break
        try "$who" "frames 120"
        if ask "$who" "tap OutOfMovesGacha/spin"; then
            try "$who" "frames 400"
            try "$who" "tap claim"
        fi
        ask "$who" "until OutOfMovesGacha/buy 400" || continue
        try "$who" "tap OutOfMovesGacha/info"
        try "$who" "frames 30"
        try "$who" "tap OutOfMovesGacha/info"
        try "$who" "tap OutOfMovesGacha/buy"
        try "$who" "frames 90"
        if ask "$who" "tap OutOfMovesGacha/spin"; then
            try "$who" "frames 400"
            try "$who" "tap claim"
        fi
        ask "$who" "until OutOfMovesGacha/buy 400" || break
        for button in store social; do
            ask "$who" "tap OutOfMovesGacha/$button" || continue
            try "$who" "frames 120"
            try "$who" "leave OutOfMovesGacha"
            try "$who" "frames 60"
        done
        try "$who" "tap OutOfMovesGacha/close"
        try "$who" "frames 90"
        break
    done
    try "$who" leave
}
# collection WHO UID: the day's collection's pop-up opened by its link and its Play taken, which opens the start of the
# next level, played from there.
collection() {
    local who=$1
    try "$who" "link tamsprig://modal?action=OpenGameEventModal&uid=$2"
    try "$who" "frames 200"
    ask "$who" "tap DailyCollectEventModal/play" || { try "$who" leave; return 0; }
    try "$who" "frames 150"
    try "$who" state
    if [[ $answer == *'"modal":"StartLevelModal"'* ]]; then try "$who" play-level; else try "$who" leave; fi
}
# eventButtons WHO UID: on a day of that competition, its pop-up opened by its link: the Pastry Cup's first page's Go,
# which leads to the season's card, and on the card or the table that the link opens then, the buttons beside the
# prizes and the table (the prize, the leagues' prizes, the info, the header that leads from the table to the season's
# card, the info of a Submit that is not due and its close), each closed back by the back key if it opened something
# over it, and on the season's card that the header brings, the card's own buttons first (`seasonCard`); then the
# table's rules, read and put away by a tap beside their window, as they ask.
eventButtons() {
    local who=$1 opened button
    try "$who" "link tamsprig://modal?action=OpenGameEventModal&uid=$2"
    try "$who" "frames 200"
    try "$who" state
    if [[ $answer == *'"modal":"CompetitionEventInfoModal"'* ]]; then
        try "$who" "tap CompetitionEventInfoModal/go"
        try "$who" "frames 200"
        try "$who" state
    fi
    opened=$(sed -n 's/.*"modal":"\([^"]*\)".*/\1/p' <<<"$answer")
    [[ -n $opened ]] || return 0
    for button in prize leaguePrizes info header submitInactive infoPanel/closeInfo tools/prizes; do
        if [[ $button != header ]]; then
            tapOver "$who" "$opened" "$button" || true
            continue
        fi
        ask "$who" "tap $opened/header" || continue
        try "$who" "frames 90"
        try "$who" state
        [[ $answer == *'"modal":"CompetitionEventGenericModal"'* ]] && seasonCard "$who"
        if [[ $answer != *"\"modal\":\"$opened\""* ]]; then
            try "$who" back
            try "$who" "frames 60"
        fi
    done
    if ask "$who" "tap $opened/tools/rules"; then
        try "$who" "frames 90"
        try "$who" "tap CompetitionEventRulesModal/veil"
        try "$who" "frames 90"
    fi
    try "$who" leave
}
# wheelOdds WHO: on the wheel that a purchase gives, the odds behind its info button looked at and closed by their
# own button before the spin.
wheelOdds() { tapThen "$1" StoreGacha/info 60 StoreGacha/odds/close 30; }
# treasureSale WHO: the treasure trail before its steps are taken: a step's info, left up until it goes by itself;
# the free first step claimed, and the step for sale tapped and its payment cancelled on the store's sheet, which
# brings the trail back. The trail's steps are then taken as the shop's offers take them.
treasureSale() {
    local who=$1
    try "$who" "link tamsprig://modal?action=open_treasure"
    try "$who" "frames 120"
    ask "$who" "tap EndlessTreasureStep/visual/infoButton" && try "$who" "frames 240"
    if leftmost "$who" EndlessTreasureStep/claim; then
        try "$who" "frames 60"
        try "$who" "tap CurrenciesRewardModal/collect"
        try "$who" "frames 200"
    fi
    if leftmost "$who" EndlessTreasureStep/claim && ask "$who" "until PaymentSheet/cancel 300"; then
        try "$who" "tap PaymentSheet/cancel"
        try "$who" "frames 200"
        try "$who" state
    fi
    try "$who" leave
}
# seasonEnd WHO: the league season's last day played for it, and its end met with its table up, as a player who
# keeps the game open on it at midnight: the season's first page taken, which joins it; levels won until the
# croissants qualify the player, whose reward is taken from the season's card, and on (a level brings croissants only
# where they drop on its board) until the score would climb into the league's promotion zone; the score sent; on the
# table, a row's prize bubble opened and the rows scrolled down and back up, which puts the bubble away; then the
# clock runs on into the next day with the table in front, which turns into the ended season's, and its claim is
# taken there, with the league's promotion or demotion that it brings.
seasonEnd() {
    local who=$1 n won=0 qualified=0
    try "$who" "link tamsprig://modal?action=OpenGameEventModal&uid=pastrycup"
    try "$who" "frames 200"
    try "$who" leave
    for ((n = 0; n < 40 && won < 28; ++n)); do
        lives "$who" || break
        ask "$who" play-level || break
        [[ $answer == *'"won":true'* ]] || continue
        won=$((won + 1))
        ((qualified || won < 4)) && continue
        try "$who" "link tamsprig://modal?action=OpenGameEventModal&uid=pastrycup"
        try "$who" "frames 200"
        if ask "$who" "tap collect"; then
            qualified=1
            try "$who" "frames 200"
        fi
        try "$who" leave
    done
    try "$who" "link tamsprig://modal?action=OpenGameEventModal&uid=pastrycup"
    try "$who" "frames 150"
    submitScore "$who"
    try "$who" leave
    try "$who" "link tamsprig://modal?action=OpenGameEventModal&uid=pastrycup"
    ask "$who" "until okay 600" || { try "$who" leave; return 0; }
    leftmost "$who" face/prize && try "$who" "frames 60"
    for n in 1 2 3 4 5 -1 -2 -3 -4 -5; do
        if ((n > 0)); then try "$who" "drag 270 620 270 420"; else try "$who" "drag 270 420 270 620"; fi
        try "$who" "frames 30"
    done
    try "$who" "days 1"
    if ask "$who" "until claim 900"; then
        try "$who" "frames 60"
        try "$who" "tap claim"
        try "$who" "frames 300"
    fi
    try "$who" leave
}
# The five play at once, each with its own drivers; the counts of each program are written apart.
if ((!pairOnly)); then
    month ann 1 &
    players+=($!)
    month dan 2 &
    players+=($!)
    month eve 3 &
    players+=($!)
    # The fourth plays in Japan, where the game offers a sign-in with Line.
    month fay 4 ja_JP.UTF-8 &
    players+=($!)
fi
pair &
players+=($!)
wait "${players[@]}" || true
played=$(($(date +%s) - started))
llvm-profdata-19 merge -sparse "$out"/profiles/*.profraw -o "$out/all.profdata"
objects=()
# Only the libraries that the two programs load: a library of a target since renamed or removed stays in the build
# folder and would count its sources, gone from src/, with data that no longer matches them.
root=$(realpath "$build")
for library in $(ldd "$drive" "$server" | awk -v root="$root/" 'index($3, root) == 1 {print $3}' | sort -u); do
    objects+=(-object "$library")
done
llvm-cov-19 export -summary-only -instr-profile="$out/all.profdata" "$drive" -object "$server" "${objects[@]}" \
    >"$out/summary.json"
python3 bench/reach-report.py "$out/summary.json" --depth "$depth" | tee "$out/report.txt"
echo
commands=$(wc -l <"$work/commands.log")
failures=$(grep -vc '^[a-z-]*> .* {"ok":true' "$work/commands.log" || true)
echo "played for ${played} s: ${commands} commands, ${failures} of them not done (see $out/commands.log)"
cp "$work/commands.log" "$out/"
# The pair's steps that could not be done, each with why.
touch "$work/pair.log"
cp "$work/pair.log" "$out/"
echo "$(wc -l <"$out/pair.log") of the pair's steps not done (see $out/pair.log)"
# What the game wrote as an error, each line once with the times that it came: a month of play should write none.
grep -h '^error: ' "$work"/*.log | sort | uniq -c | sort -rn >"$out/errors.txt" || true
echo "$(wc -l <"$out/errors.txt") kinds of error lines, $(awk '{n += $1} END {print n + 0}' "$out/errors.txt") in all" \
    "(see $out/errors.txt)"
