# Shared harness of the end-to-end tests: the real frostwell in a real X
# window on a private Xvfb display, driven with xdotool.
#
# Use:   source "$(dirname "$0")/lib.sh"     (first line of a test script)
# Sourcing re-runs the calling script under its own `xvfb-run -a` display,
# makes a scratch directory and arranges that everything started here is
# killed when the script ends.  Every wait has a timeout; nothing can hang.
#
# Environment (set by ctest): GAME_DIR (the built game folder), BUILD_DIR,
# SOURCE_DIR.  Set FW_KEEP=1 to keep the scratch directory for a look, and
# FW_SCREEN (before sourcing) for another Xvfb screen than 1024x768x24.
#
# Variables after sourcing:
#   FW_TMP        scratch directory, removed at exit
#   FW_GAME       the copy of the game folder the game runs from (fw_prepare)
#   FW_LOG        "$FW_GAME/log.txt"
#   FW_PID        process id of the running game (fw_start)
#   FW_STATUS     exit code of the game once fw_wait_exit has seen it end
#   FW_ARTIFACTS  "$BUILD_DIR/e2e-artifacts/<test name>" (with "-<screen
#                 size>" after it when FW_SCREEN is set): screenshots land here
#
# Functions (all return non-zero on failure or timeout, never hang):
#   fw_prepare                 fresh copy of $GAME_DIR in $FW_TMP/game (a game
#                              still running from the old copy is killed)
#   fw_stop_game               kill the game if it still runs, with SIGKILL
#   fw_start [ARG...]          start the game from that copy (any current
#                              directory) with the given arguments
#   fw_start_in DIR PROGRAM [ARG...]  the same, started in DIR as PROGRAM (a
#                              path to the copy's frostwell, relative to DIR)
#   fw_start_at_menu [ARG...]  fw_start, then wait for the main menu and give
#                              the game the keys; fails the test otherwise
#   fw_wait_log TEXT [SECS]    wait until log.txt has a line exactly TEXT
#   fw_log_has TEXT            log.txt has a line exactly TEXT (no waiting)
#   fw_log_lines_in_order TEXT...  these exact lines appear in this order
#   fw_wait_exit [SECS]        wait for the game to end; sets FW_STATUS
#   fw_window [SECS]           once the window titled "Frostwell v1.2.1b"
#                              exists, print the id of the window that
#                              shows the game (itself when windowed, a
#                              screen-sized one when full screen)
#   fw_window_size [SECS]      print that window's WIDTHxHEIGHT
#   fw_focus [SECS]            give that window the keyboard focus
#   fw_hold KEY [SECS]         hold KEY down (xdotool key name), default 0.1 s
#   fw_keys KEY...             hold each key in turn, with a short pause
#   fw_press KEY...            the same with a quarter-second hold, which a
#                              busy machine cannot starve the game of
#   fw_point_at_game [SECS]    once the game has a window, put the pointer
#                              over it so that it gets the keys (window or
#                              full screen)
#   fw_exit_by_menu [SECS]     once the main menu is up, leave the game with
#                              ESC twice ("Exit"); returns once it has ended
#   fw_screenshot NAME         save the whole screen as $FW_ARTIFACTS/NAME.png
#                              and print the path
#   fw_brightness PNG          mean brightness of a picture, 0 (black) to 1
#   fw_wait_shown [SECS]       wait until the screen is no longer black (a
#                              fade-in has come through)
#   fw_message [SECS]          print the window id of a message box (xmessage)
#                              of this display once one is up
#   fw_message_text            print the text of that message box
#   fw_dismiss_message         click its OK button (or close it)
#   fw_collect_messages [SECS] until the game ends: record the text of every
#                              message box in $FW_TMP/messages (separated by
#                              lines "----"), dismiss each; sets FW_STATUS
#   fw_play_to_the_end [HOOK]  play the game that has started until it ends
#                              by jump after the fall; HOOK runs once after
#                              the first climb
#   fw_settings show|set F=V...   read or edit the copy's frostwell.cfg
#                              (tests/settings_tool.cpp says how)
#   fw_setting FIELD           print one field of the copy's frostwell.cfg
#   fw_fail TEXT               print TEXT, the log's tail, and exit 1
#   fw_pass [TEXT]             print "PASS ..." and exit 0

if [ -z "${FW_UNDER_XVFB:-}" ]; then
    export FW_UNDER_XVFB=1
    # Several test runs may share the machine: start the search for a free
    # display number at a random place so that they do not race for :99.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${FW_SCREEN:-1024x768x24} -nolisten tcp -noreset" \
        bash "$0" "$@" </dev/null
fi

set -uo pipefail

: "${GAME_DIR:?GAME_DIR must name the built game folder}"
: "${BUILD_DIR:=$(dirname "$GAME_DIR")}"
FW_TITLE="Frostwell v1.2.1b"
FW_TMP=$(mktemp -d /tmp/frostwell-e2e.XXXXXX)
FW_GAME=""
FW_LOG=""
FW_PID=""
FW_STATUS=""
# Another screen size keeps its own screenshots.
FW_ARTIFACTS="$BUILD_DIR/e2e-artifacts/$(basename "$0" .sh)${FW_SCREEN:+-${FW_SCREEN%x*}}"
mkdir -p "$FW_ARTIFACTS"

# Message boxes of this display only: other test runs have their own.
fw_message_pids() {
    local p
    for p in $(pgrep -x xmessage 2>/dev/null); do
        tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" && echo "$p"
    done
}

# A game still running is killed outright: a catchable signal would make
# it leave through its ordinary shutdown and save its settings (the
# game's own answer to SIGTERM, tested in quit.sh), which a test that has
# finished with it does not want to wait for; a game left behind dies
# later with the display under it and may leave a sanitizer report that
# is not the game's.
fw_stop_game() {
    if [ -n "$FW_PID" ] && kill -0 "$FW_PID" 2>/dev/null; then
        kill -9 "$FW_PID" 2>/dev/null
        wait "$FW_PID" 2>/dev/null
    fi
}

# UndefinedBehaviorSanitizer linked with AddressSanitizer prints its
# findings to the game's output whatever its log_path says: a game output
# with one goes where the test command looks for sanitizer reports.
fw_keep_sanitizer_findings() {
    [ -n "${FW_SANITIZER_REPORTS:-}" ] && [ -f "$FW_TMP/game.out" ] || return 0
    grep -q "runtime error:" "$FW_TMP/game.out" || return 0
    cp "$FW_TMP/game.out" "$FW_SANITIZER_REPORTS/ubsan-$(basename "$0" .sh)-$$-$RANDOM"
}

fw_cleanup() {
    local p
    fw_stop_game
    fw_keep_sanitizer_findings
    for p in $(fw_message_pids); do kill "$p" 2>/dev/null; done
    if [ -n "${FW_KEEP:-}" ]; then
        echo "scratch directory kept: $FW_TMP"
    else
        rm -rf "$FW_TMP"
    fi
}
trap fw_cleanup EXIT

fw_fail() {
    echo "FAIL: $*"
    if [ -n "$FW_LOG" ] && [ -f "$FW_LOG" ]; then
        echo "--- last lines of log.txt:"
        tail -n 25 "$FW_LOG"
    fi
    if [ -f "$FW_TMP/game.out" ]; then
        echo "--- game output:"
        grep -v '^ALSA lib' "$FW_TMP/game.out" | tail -n 10
    fi
    exit 1
}

fw_pass() {
    echo "PASS ${*:-$(basename "$0" .sh)}"
    exit 0
}

fw_prepare() {
    [ -x "$GAME_DIR/frostwell" ] || fw_fail "no game at $GAME_DIR/frostwell (build first)"
    fw_stop_game
    rm -rf "$FW_TMP/game"
    cp -r "$GAME_DIR" "$FW_TMP/game" || fw_fail "cannot copy $GAME_DIR"
    rm -f "$FW_TMP/game/log.txt" "$FW_TMP/game/frostwell.cfg" "$FW_TMP/game"/*.pcx
    FW_GAME="$FW_TMP/game"
    FW_LOG="$FW_GAME/log.txt"
}

fw_start_in() {
    local dir=$1 program=$2
    shift 2
    [ -n "$FW_GAME" ] || fw_prepare
    FW_STATUS=""
    fw_keep_sanitizer_findings # of the game started before, if any
    (cd "$dir" && exec "$program" "$@") >"$FW_TMP/game.out" 2>&1 </dev/null &
    FW_PID=$!
}

# Started from the scratch directory, not the game's: the game must find
# its files by itself.
fw_start() {
    [ -n "$FW_GAME" ] || fw_prepare
    fw_start_in "$FW_TMP" "$FW_GAME/frostwell" "$@"
}

fw_start_at_menu() {
    fw_start "$@"
    fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "no main menu"
    fw_focus || fw_point_at_game || fw_fail "no window to focus"
}

fw_settings() {
    [ -n "$FW_GAME" ] || fw_prepare
    (cd "$FW_GAME" && "$BUILD_DIR/tests/frostwell_settings" "$@")
}

fw_setting() {
    fw_settings show | sed -n "s/^$1 //p" | grep .
}

# Polls COMMAND every 0.1 s for up to SECS seconds.
fw_poll() {
    local secs=$1
    shift
    local tries=$((secs * 10))
    while [ $tries -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

fw_log_has() {
    [ -f "$FW_LOG" ] && grep -qxF -- "$1" "$FW_LOG"
}

fw_wait_log() {
    fw_poll "${2:-20}" fw_log_has "$1"
}

fw_log_lines_in_order() {
    [ -f "$FW_LOG" ] || return 1
    local line from=0 at
    for line in "$@"; do
        at=$(tail -n +$((from + 1)) "$FW_LOG" | grep -nxF -m1 -- "$line" | cut -d: -f1)
        [ -n "$at" ] || { echo "missing in order: \"$line\""; return 1; }
        from=$((from + at))
    done
    return 0
}

fw_game_ended() {
    ! kill -0 "$FW_PID" 2>/dev/null
}

fw_wait_exit() {
    [ -n "$FW_PID" ] || return 1
    fw_poll "${1:-20}" fw_game_ended || return 1
    wait "$FW_PID"
    FW_STATUS=$?
    return 0
}

# In a window the titled window is the one shown, at the window size the
# game chose.  Full screen, the titled window stays unmapped and the
# picture is shown in a nameless window the size of the screen.
fw_find_window() {
    local titled w WIDTH HEIGHT X Y SCREEN WINDOW root_w root_h
    titled=$(xdotool search --name "^${FW_TITLE//./\\.}\$" 2>/dev/null | head -n 1)
    [ -n "$titled" ] || return 1
    read -r root_w root_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    for w in $titled $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        [ "$w" = "$titled" ] && { echo "$w"; return 0; }
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" = "$root_w" ] && [ "$HEIGHT" = "$root_h" ] && { echo "$w"; return 0; }
    done
    return 1
}

# WIDTHxHEIGHT of the window that shows the game.
fw_window_size() {
    local w WIDTH HEIGHT X Y SCREEN WINDOW
    w=$(fw_window "${1:-20}") || return 1
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "${WIDTH}x${HEIGHT}"
}

fw_window() {
    fw_poll "${1:-20}" fw_find_window >/dev/null || return 1
    fw_find_window
}

fw_focus() {
    local w
    w=$(fw_window "${1:-20}") || return 1
    # No window manager: the focus follows the pointer.
    xdotool mousemove --window "$w" 10 10 windowfocus --sync "$w"
}

fw_hold() {
    xdotool keydown "$1" && sleep "${2:-0.1}" && xdotool keyup "$1"
}

fw_keys() {
    local k
    for k in "$@"; do
        fw_hold "$k" || return 1
        sleep 0.1
    done
}

# The menus repeat a held key only after 0.8 s, so a quarter of a second
# is still one press.
fw_press() {
    local k
    for k in "$@"; do
        fw_hold "$k" 0.25 || return 1
        sleep 0.2
    done
}

fw_find_any_window() {
    xdotool search --name "^${FW_TITLE//./\\.}\$" 2>/dev/null | head -n 1 | grep .
}

# Full screen on Xvfb, the titled window stays unmapped and an untitled one
# covers the screen; with no window manager the keys go to the window under
# the pointer, so pointing at the middle of the screen reaches the game in
# either mode.
fw_point_at_game() {
    fw_poll "${1:-20}" fw_find_any_window >/dev/null || return 1
    xdotool mousemove 320 240
}

# The first ESC highlights "Exit", the second takes it.  The menu ignores
# keys while it fades in, so the pair is sent again until the game ends.
fw_exit_by_menu() {
    local try
    fw_point_at_game "${1:-20}" || return 1
    for try in 1 2 3 4 5; do
        fw_keys Escape Escape
        fw_poll 3 fw_game_ended && return 0
    done
    return 1
}

fw_screenshot() {
    local png="$FW_ARTIFACTS/$1.png"
    xwd -root -silent | /usr/bin/convert xwd:- "$png" || return 1
    echo "$png"
}

fw_brightness() {
    /usr/bin/convert "$1" -colorspace gray -format '%[fx:mean]' info:
}

fw_screen_shown() {
    local b
    b=$(xwd -root -silent | /usr/bin/convert xwd:- -colorspace gray -format '%[fx:mean]' info:) || return 1
    awk -v b="$b" 'BEGIN { exit !(b >= 0.03) }'
}

fw_wait_shown() {
    fw_poll "${1:-20}" fw_screen_shown
}

# xdotool sees only this script's display, so every box it finds is ours.
fw_find_message() {
    xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1 | grep .
}

fw_message() {
    fw_poll "${1:-20}" fw_find_message >/dev/null || return 1
    fw_find_message
}

# The message is xmessage's last argument; the library ends it with a line
# break of its own, which is not part of the text.
fw_message_text() {
    local p args
    p=$(fw_message_pids | head -n 1)
    [ -n "$p" ] || return 1
    mapfile -d '' -t args <"/proc/$p/cmdline" || return 1
    [ ${#args[@]} -gt 0 ] || return 1
    printf '%s' "${args[-1]%$'\n'}"
}

# The box is gone when its process is: a later box may reuse the window id
# of an earlier one.
fw_dismiss_message() {
    local w p X Y WIDTH HEIGHT SCREEN
    w=$(fw_find_message) || return 1
    p=$(fw_message_pids | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$w")"
    xdotool mousemove $((X + 10)) $((Y + HEIGHT - 10)) click 1
    [ -n "$p" ] || return 0
    fw_poll 3 fw_process_gone "$p" && return 0
    kill "$p" 2>/dev/null
    fw_poll 3 fw_process_gone "$p"
}

fw_process_gone() {
    ! kill -0 "$1" 2>/dev/null
}

fw_collect_messages() {
    local secs=${1:-30} tries
    : >"$FW_TMP/messages"
    tries=$((secs * 10))
    while [ $tries -gt 0 ]; do
        if fw_find_message >/dev/null; then
            sleep 0.2 # let the box finish drawing before clicking it
            { fw_message_text; printf '\n----\n'; } >>"$FW_TMP/messages"
            fw_dismiss_message || fw_fail "could not dismiss a message box"
        elif fw_game_ended; then
            fw_wait_exit 1
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# Climb: run across the ground floor from wall to wall and jump at full
# speed; such jumps carry the feet high enough to scroll the view, and once
# it has scrolled a little the screen scrolls by itself.  Then stand still
# until the player drops out at the bottom; once the game-over panel is up,
# jump ends the game.  Another round if the view did not move.
fw_sweep() {
    fw_hold Left 1.2
    xdotool keydown Right
    sleep 1.0
    fw_hold space 0.2
    sleep 0.8
    xdotool keyup Right
}

fw_play_to_the_end() {
    local round sweep i
    for round in 1 2 3 4; do
        for sweep in 1 2 3; do
            fw_log_has " play ended" || fw_sweep
        done
        [ "$round" = 1 ] && [ -n "${1:-}" ] && "$1"
        for i in $(seq 25); do
            fw_log_has " play ended" && break 2
            sleep 1
            fw_hold space
        done
    done
    fw_wait_log " play ended" 5
}
