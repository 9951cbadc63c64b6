#!/usr/bin/env bash
# Plays the demo replay on a virtual display, saves screenshots of it as
# PNG files and leaves the game through its menu.  For machines without a
# display; ./play.sh runs it there.  Usage: tools/demo.sh GAME_DIR
#
# Apart from the spacing of the pictures of the climb, every step waits for
# what the game shows or logs, so that a busy machine or a slow
# (sanitized) build, which plays the climb slower, still gets the same
# kinds of picture: the climb moving on, the game-over panel, the menu.
GAME_DIR=$(cd "${1:?usage: demo.sh GAME_DIR}" && pwd) || exit 1
export GAME_DIR BUILD_DIR=${BUILD_DIR:-$(dirname "$GAME_DIR")}
export SOURCE_DIR=${SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
source "$SOURCE_DIR/tests/e2e/lib.sh"
source "$SOURCE_DIR/tests/e2e/support/picture.sh"

shots="$GAME_DIR/demo-screenshots"
mkdir -p "$shots" || fw_fail "cannot make $shots"
rm -f "$shots"/demo*.png
probe="$FW_TMP/probe.png"

# shoot PNG: the game window alone, not the whole virtual screen.
shoot() {
    local window
    window=$(fw_window 5) || return 1
    xwd -silent -id "$window" | /usr/bin/convert xwd:- "$1"
}

# shows NAME GEOMETRY: the window shows the reference crop NAME now.
shows() {
    shoot "$probe" && fw_matches "$probe" "$@"
}

# differs PNG OTHER: the two pictures are not the same.
differs() {
    local pixels
    pixels=$(compare -metric AE "$1" "$2" null: 2>&1)
    [[ $pixels =~ ^[0-9]+$ ]] && [ "$pixels" -gt 0 ]
}

# climb_picture N: demo N, once the view has moved on from demo N-1.
climb_picture() {
    shoot "$shots/demo$1.png" || return 1
    [ "$1" = 1 ] || differs "$shots/demo$1.png" "$shots/demo$(($1 - 1)).png"
}

# wait_for SECS COMMAND...: runs COMMAND once a second until it succeeds,
# for at most SECS seconds.  A picture is costly to take and compare; a
# busy machine should spend its time on the game.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt $deadline ]; do
        "$@" && return 0
        sleep 1
    done
    return 1
}

FW_GAME="$GAME_DIR"
FW_LOG="$GAME_DIR/log.txt"
echo "Playing the demo replay (about 90 seconds) on a virtual display..."
# A 640x480 window: the pictures are the game's own size, whatever the
# settings say (the command line's choice is not kept).
fw_start --windowed --scale 1 "$GAME_DIR/replays/demo.fwz"
fw_wait_log " play started" 120 || fw_fail "the demo did not start"
fw_focus || fw_point_at_game || fw_fail "no game window"
# The climb lasts 87 s at full speed, and longer on a slow machine: five
# pictures of it 15 s apart come before the fall.
climb_started=$SECONDS
for n in 1 2 3 4 5; do
    sleep 15
    wait_for 60 climb_picture $n || fw_fail "the climb does not move on in demo$n.png"
done
# The last one of the replay once the game-over panel has risen, allowing
# the climb four times its length; a playback waits there until the
# viewer leaves.
wait_for $((climb_started + 4 * 87 - SECONDS)) shows $FW_GAME_OVER_PANEL ||
    fw_fail "no game-over panel after the climb"
cp "$probe" "$shots/demo6.png"
for _ in 1 2 3 4 5; do
    fw_keys Escape
    fw_wait_log "  quit from replay" 5 && break
done
fw_wait_log "MAIN MENU LOOP" 60 || fw_fail "no main menu after the demo"
wait_for 60 shows $FW_MAIN_MENU || fw_fail "the main menu does not show"
cp "$probe" "$shots/demo7.png"
fw_exit_by_menu 20 && fw_wait_exit 20 || fw_fail "the game did not leave by its menu"
echo "Screenshots of the demo: $shots/demo1.png ... demo7.png"
exit 0
